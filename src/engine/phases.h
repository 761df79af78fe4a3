#pragma once

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/engine_state.h"
#include "maintenance/consolidation.h"
#include "maintenance/insight.h"

// Single steps of maintenance, outside the cycle. None of them looks at the maintenance configuration.
namespace vesk {

// One round of decay by level, use and salience. Returns how many records there were and how many it deleted.
std::tuple<uint64_t, uint64_t> decay(EngineState& engine);

// One round of decay by what came of each record. Returns how many records there were and how many it demoted.
std::tuple<uint64_t, uint64_t> decay_by_route_state(EngineState& engine);

struct ReflectCounts {
  uint64_t promoted = 0;
  uint64_t archived = 0;

  static constexpr TypeInfo kInfo = plain_type("ReflectCounts");
  static constexpr auto fields() {
    return std::tuple{field("promoted", &ReflectCounts::promoted), field("archived", &ReflectCounts::archived)};
  }
};

ReflectCounts reflect(EngineState& engine);

ConsolidationCounts consolidate(EngineState& engine);

// `phase` is the number of an InsightPhase; any other throws.
std::vector<Insight> insights(const EngineState& engine, std::optional<uint8_t> phase);

}  // namespace vesk
