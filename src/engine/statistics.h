#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "record/salience.h"

// Read-only views of the record set. None of them counts as a use of a record.
namespace vesk {

uint64_t count_records(const EngineState& engine, std::optional<Level> level);
Counts stats(const EngineState& engine);
Counts tier_stats(const EngineState& engine);

// Ascending, and always with "default".
Strings list_namespaces(const EngineState& engine);
Counts namespace_stats(const EngineState& engine);

// How one record has been used, as texts. Throws when it is missing.
StringMap record_history(const EngineState& engine, std::string_view id);

SalienceSummary get_salience_summary(const EngineState& engine);
std::vector<Record> get_high_salience_records(const EngineState& engine, std::optional<float> min_salience,
                                              std::optional<uint64_t> limit);

// The strong, often used records of the cognitive tier, the most used first.
std::vector<Record> promotion_candidates(const EngineState& engine, std::optional<uint32_t> min_activations,
                                         std::optional<float> min_strength);

}  // namespace vesk
