#include "engine/phases.h"

#include "base/error.h"
#include "maintenance/decay.h"
#include "maintenance/insights.h"
#include "maintenance/levels.h"

namespace vesk {
namespace {

constexpr uint64_t kMostDeletionsWithoutCompaction = 100;

}  // namespace

std::tuple<uint64_t, uint64_t> decay(EngineState& engine) {
  const auto table = engine.records.write();
  const uint64_t decayed = table->size();
  const uint64_t deleted = decay_records(*table, usage_decay_factor);
  if (deleted > kMostDeletionsWithoutCompaction) {
    ignore_error("the deletions are logged, and the long log works as well", [&] { table->compact_record_log(); });
  }
  return {decayed, deleted};
}

std::tuple<uint64_t, uint64_t> decay_by_route_state(EngineState& engine) {
  const auto table = engine.records.write();
  const uint64_t decayed = table->size();
  return {decayed, decay_and_demote(*table, route_state_decay_factor)};
}

ReflectCounts reflect(EngineState& engine) {
  const auto [promoted, archived] = reflect_freely(*engine.records.write());
  return {promoted, archived};
}

ConsolidationCounts consolidate(EngineState& engine) {
  const StringSet skip_tags = engine.taxonomy.read()->consolidation_skip_tags;
  return consolidate_records(*engine.records.write(), skip_tags);
}

std::vector<Insight> insights(const EngineState& engine, std::optional<uint8_t> phase) {
  if (!phase) return generate_insights(*engine.records.read(), std::nullopt);
  const InsightPhase only{*phase};
  if (only > InsightPhase::CrossDomain) fail(ErrorKind::Value, "Invalid phase {}. Must be 0, 1, or 2.", *phase);
  return generate_insights(*engine.records.read(), only);
}

}  // namespace vesk
