#include "engine/histories.h"

#include "engine/layer_files.h"

namespace vesk {
namespace {

constexpr StateFile kTopologyFile{.name = "topology.cog"};

constexpr StateFile kTrendFile{
    .surface = "maintenance_trends",
    .name = "maintenance_trends.json",
    .missing_detail = "maintenance trend history missing; started with empty trend history",
    .empty_detail = "maintenance trend history file was empty",
    .empty_when = EmptyWhen::Blank,
    .unreadable_is_missing = true,
};

constexpr StateFile kReflectionFile{
    .surface = "reflection_summaries",
    .name = "reflection_summaries.json",
    .missing_detail = "reflection summary history missing; started with empty reflection history",
    .empty_detail = "reflection summary history file was empty",
    .empty_when = EmptyWhen::Blank,
    .unreadable_is_missing = true,
};

template <class History>
void try_save_history(EngineState& engine, const StateFile& file, const History& history) {
  ignore_error("the history stands in memory, and the next cycle saves it",
               [&] { engine.state_files.save(file.name, to_json(history, {.indented = true})); });
}

}  // namespace

void load_topology(EngineState& engine) {
  ignore_error("recalls build the topology up again",
               [&] { engine.co_retrieval.set(from_json<Topology>(engine.state_files.read(kTopologyFile.name))); });
}

StartupValidationEvent load_maintenance_trends(EngineState& engine) {
  return load_layer(engine, kTrendFile, engine.trend_history, [](const TrendHistory& history) {
    return fmt::format("loaded {} maintenance trend snapshots", history.size());
  });
}

StartupValidationEvent load_reflection_summaries(EngineState& engine) {
  return load_layer(engine, kReflectionFile, engine.reflection_history, [](const ReflectionHistory& history) {
    return fmt::format("loaded {} reflection summaries", history.size());
  });
}

void decay_and_save_topology(EngineState& engine) {
  decay_co_retrieval(*engine.co_retrieval.write());
  try_save_layer(engine, kTopologyFile, engine.co_retrieval.copy());
}

MaintenanceTrendSummary record_trend(EngineState& engine, MaintenanceTrendSnapshot snapshot) {
  append_trend_snapshot(*engine.trend_history.write(), std::move(snapshot));
  MaintenanceTrendSummary summary = get_maintenance_trend_summary(engine);
  try_save_history(engine, kTrendFile, summary.recent);
  return summary;
}

void record_reflection(EngineState& engine, ReflectionSummary summary) {
  append_reflection_summary(*engine.reflection_history.write(), std::move(summary));
  try_save_history(engine, kReflectionFile, engine.reflection_history.copy());
}

TrendHistory get_maintenance_trend_history(const EngineState& engine) { return engine.trend_history.copy(); }

MaintenanceTrendSummary get_maintenance_trend_summary(const EngineState& engine) {
  return summarize_trends(*engine.trend_history.read());
}

std::vector<ReflectionSummary> get_reflection_summaries(const EngineState& engine, std::optional<uint64_t> limit) {
  return latest_reflection_summaries(*engine.reflection_history.read(), limit);
}

std::optional<ReflectionSummary> get_latest_reflection_digest(const EngineState& engine) {
  const auto history = engine.reflection_history.read();
  return history->empty() ? std::nullopt : std::optional(history->back());
}

ReflectionDigest get_reflection_digest(const EngineState& engine, std::optional<uint64_t> limit) {
  return build_reflection_digest(*engine.reflection_history.read(), limit);
}

}  // namespace vesk
