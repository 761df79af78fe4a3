#include "engine/cycle.h"

#include <future>

#include "base/time.h"
#include "engine/beliefs.h"
#include "engine/causal.h"
#include "engine/concepts.h"
#include "engine/histories.h"
#include "engine/lifecycle.h"
#include "engine/policies.h"
#include "maintenance/archival.h"
#include "maintenance/consolidation.h"
#include "maintenance/cross_connections.h"
#include "maintenance/decay.h"
#include "maintenance/epistemic.h"
#include "maintenance/insights.h"
#include "maintenance/levels.h"
#include "maintenance/reflection_jobs.h"
#include "maintenance/tasks.h"
#include "table/record_snapshot.h"

namespace vesk {
namespace {

// Copied when a cycle begins, so that a change takes effect with the next.
struct CycleSettings {
  MaintenanceConfig config;
  TagTaxonomy taxonomy;
};

void run_record_phases(RecordTable& table, const CycleSettings& settings, MaintenanceReport& report) {
  const MaintenanceConfig& config = settings.config;
  PhaseTimings& timings = report.timings;
  report.total_records = table.size();

  timings.level_fix_ms = milliseconds_of([&] {
    // Cycles are not counted, so every interval but "never" comes round in each of them.
    if (config.level_fix_interval != 0) fix_levels(table, settings.taxonomy);
  });
  timings.decay_ms = milliseconds_of([&] {
    if (config.decay_enabled) report.decay = {report.total_records, decay_records(table, route_state_decay_factor)};
  });
  timings.reflect_ms = milliseconds_of([&] {
    if (config.reflect_enabled) report.reflect = reflect_cautiously(table);
  });
  timings.epistemic_ms = milliseconds_of([&] { report.epistemic = update_epistemic_state(table); });
  timings.insights_ms = milliseconds_of([&] {
    if (config.insights_enabled) report.insights_found = count_insights(table);
  });
}

RecordSnapshot take_snapshot(RecordTable& table, MaintenanceReport& report) {
  const Stopwatch stopwatch;
  RecordSnapshot snapshot(table);
  MaintenanceHotspots& hotspots = report.hotspots;
  hotspots.belief_snapshot_records = table.size();
  for (const Record& record : snapshot.records()) hotspots.sdr_source_bytes += record.content.size();
  hotspots.sdr_vectors_built = table.size();
  hotspots.sdr_vectors_computed = table.mark_bits_pending();
  hotspots.sdr_vectors_reused = hotspots.sdr_vectors_built - hotspots.sdr_vectors_computed;
  report.timings.sdr_build_ms = stopwatch.elapsed_ms();
  return snapshot;
}

// Returns the records as these phases leave them.
RecordSnapshot rework_records(EngineState& engine, const CycleSettings& settings, MaintenanceReport& report) {
  const auto table = engine.records.write();
  table->require_open();
  engine.recall_generation.advance();  // The cycle may fail before it gets to do so at its end.
  run_record_phases(*table, settings, report);
  return take_snapshot(*table, report);
}

// The two longest discoveries only read the beliefs, so they run side by side. A thread of the cycle's own, unlike a
// pool, survives a fork.
void run_concept_and_causal_phases(EngineState& engine, const RecordSnapshot& snapshot, MaintenanceReport& report) {
  auto causal = std::async(std::launch::async, [&] {
    const Stopwatch stopwatch;
    CausalPhaseReport causal_report = run_causal_phase(engine, snapshot);
    return std::pair{causal_report, stopwatch.elapsed_ms()};
  });
  report.timings.concept_ms = milliseconds_of([&] { report.concepts = run_concept_phase(engine, snapshot); });
  std::tie(report.causal, report.timings.causal_ms) = causal.get();
}

LayerKeys current_layer_keys(const EngineState& engine) {
  const auto keys_of = [](const StringMap& index) {
    Strings keys;
    for (const auto& [key, value] : index) keys.push_back(key);
    return keys;
  };
  const auto beliefs = engine.beliefs.read();
  const auto concepts = engine.concepts.read();
  const auto causal = engine.causal.read();
  const auto policies = engine.policies.read();
  return {keys_of(beliefs->key_index), keys_of(concepts->key_index), keys_of(causal->key_index),
          keys_of(policies->key_index)};
}

// Compares the layers' keys with those of the last cycle, and keeps them for the next.
LayerStability measure_layer_stability(EngineState& engine) {
  LayerKeys current = current_layer_keys(engine);
  const auto previous = engine.layer_keys.write();
  const LayerStability stability = measure_stability(*previous, current);
  *previous = std::move(current);
  return stability;
}

void rebuild_layers(EngineState& engine, const RecordSnapshot& snapshot, MaintenanceReport& report) {
  PhaseTimings& timings = report.timings;
  timings.belief_ms = milliseconds_of([&] { report.belief = run_belief_phase(engine, snapshot, engine.cluster_memo); });
  run_concept_and_causal_phases(engine, snapshot, report);
  timings.policy_ms = milliseconds_of([&] { report.policy = run_policy_phase(engine, snapshot); });
  report.feedback = run_belief_feedback(engine);
  report.stability = measure_layer_stability(engine);
}

// The layers are rebuilt from a snapshot, so that stores and recalls can go on meanwhile.
void rework_records_and_layers(EngineState& engine, const CycleSettings& settings, MaintenanceReport& report) {
  const RecordSnapshot snapshot = rework_records(engine, settings, report);
  decay_and_save_topology(engine);
  rebuild_layers(engine, snapshot, report);
}

void run_housekeeping_phases(EngineState& engine, const CycleSettings& settings, MaintenanceReport& report) {
  const MaintenanceConfig& config = settings.config;
  const TagTaxonomy& taxonomy = settings.taxonomy;
  PhaseTimings& timings = report.timings;
  const auto table = engine.records.write();

  timings.consolidation_ms = milliseconds_of([&] {
    if (!config.consolidation_enabled) return;
    report.consolidation.native_merged = consolidate_records(*table, taxonomy.consolidation_skip_tags).merged;
  });
  timings.cross_connections_ms = milliseconds_of([&] {
    if (config.synthesis_enabled) report.cross_connections = count_cross_connections(*table);
  });
  timings.tasks_archival_ms = milliseconds_of([&] {
    report.task_reminders = task_reminders(*table, config.task_tag, today());
    if (!config.archival_enabled) return;
    report.records_archived = archive_old_records(*table, config, taxonomy.archive_protected_tags);
  });
  report.hotspots.records_after_cycle = table->size();
}

ReflectionSummary reflect_on(const EngineState& engine, std::string_view task_tag, const MaintenanceReport& report) {
  const auto table = engine.records.read();
  return run_reflection_jobs(*table, *engine.beliefs.read(), task_tag, report);
}

}  // namespace

MaintenanceReport run_maintenance(EngineState& engine) {
  const std::lock_guard turn(engine.cycle_mutex);
  const Stopwatch stopwatch;
  const CycleSettings settings{engine.maintenance_config.copy(), engine.taxonomy.copy()};

  MaintenanceReport report;
  rework_records_and_layers(engine, settings, report);
  run_housekeeping_phases(engine, settings, report);
  engine.recall_generation.advance();
  flush_stores(engine);
  report.timings.total_ms = stopwatch.elapsed_ms();

  derive_hotspots(report);
  report.concept_surface = take_concept_surface_telemetry(engine);
  report.timestamp = now_rfc3339();
  report.trend_summary = record_trend(engine, trend_snapshot_of(report, engine.audit.corrections().size()));
  report.reflection = reflect_on(engine, settings.config.task_tag, report);
  record_reflection(engine, report.reflection);
  return report;
}

}  // namespace vesk
