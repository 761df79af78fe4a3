#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"

// The corrections made so far, as the audit log keeps them.
namespace vesk {

// Oldest first. An audit log that cannot be read holds none.
std::vector<CorrectionEntry> get_correction_log(const EngineState& engine);
// Only the entries of this kind and id, matched byte for byte.
std::vector<CorrectionEntry> correction_log_for_target(const EngineState& engine, std::string_view target_kind,
                                                       std::string_view target_id);
// The beliefs that still exist, most recently corrected first.
std::vector<Belief> get_recently_corrected_beliefs(const EngineState& engine, std::optional<uint64_t> limit);

}  // namespace vesk
