#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/engine_state.h"

namespace vesk {

// Reports whether a record was useful. Returns false when there is no such record.
bool give_feedback(EngineState& engine, std::string_view id, bool useful);

// The useful reports, the others, and their difference.
std::optional<std::tuple<uint32_t, uint32_t, int64_t>> feedback_stats(const EngineState& engine, std::string_view id);

}  // namespace vesk
