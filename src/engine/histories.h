#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/engine_state.h"

// What maintenance cycles leave behind: their trends, their reflections, and the co-retrieval topology. Only leaf locks
// are taken here.
namespace vesk {

// A file that is missing or damaged leaves the value empty, and stays as it is until the next cycle.
void load_topology(EngineState& engine);
StartupValidationEvent load_maintenance_trends(EngineState& engine);
StartupValidationEvent load_reflection_summaries(EngineState& engine);

// Each changes the value and tries to save it. The caller holds the cycle's mutex, which orders the saves.
void decay_and_save_topology(EngineState& engine);
MaintenanceTrendSummary record_trend(EngineState& engine, MaintenanceTrendSnapshot snapshot);
void record_reflection(EngineState& engine, ReflectionSummary summary);

TrendHistory get_maintenance_trend_history(const EngineState& engine);
MaintenanceTrendSummary get_maintenance_trend_summary(const EngineState& engine);
std::vector<ReflectionSummary> get_reflection_summaries(const EngineState& engine, std::optional<uint64_t> limit);
std::optional<ReflectionSummary> get_latest_reflection_digest(const EngineState& engine);
ReflectionDigest get_reflection_digest(const EngineState& engine, std::optional<uint64_t> limit);

}  // namespace vesk
