#pragma once

#include <cstdint>
#include <string>

#include "base/fields.h"

// Where a cycle spent its time, and on how much.
namespace vesk {

struct PhaseTimings {
  double level_fix_ms = 0;
  double decay_ms = 0;
  double reflect_ms = 0;
  double epistemic_ms = 0;
  double insights_ms = 0;
  double sdr_build_ms = 0;
  double belief_ms = 0;
  double concept_ms = 0;
  double causal_ms = 0;
  double policy_ms = 0;
  double consolidation_ms = 0;
  double cross_connections_ms = 0;
  double tasks_archival_ms = 0;
  double total_ms = 0;

  static constexpr TypeInfo kInfo = result_class("PhaseTimings", "Per-phase timing in milliseconds.");
  static constexpr auto fields() {
    using Self = PhaseTimings;
    return std::tuple{
        field("level_fix_ms", &Self::level_fix_ms).documented("Phase 0: Level fix (ms)."),
        field("decay_ms", &Self::decay_ms).documented("Phase 1: Decay (ms)."),
        field("reflect_ms", &Self::reflect_ms).documented("Phase 2: Reflect (ms)."),
        field("epistemic_ms", &Self::epistemic_ms).documented("Phase 2.5: Epistemic update (ms)."),
        field("insights_ms", &Self::insights_ms).documented("Phase 3: Insights (ms)."),
        field("sdr_build_ms", &Self::sdr_build_ms)
            .documented("SDR lookup build (ms) — shared by belief/concept/causal."),
        field("belief_ms", &Self::belief_ms).documented("Phase 3.5: Belief update (ms)."),
        field("concept_ms", &Self::concept_ms).documented("Phase 3.7: Concept discovery (ms)."),
        field("causal_ms", &Self::causal_ms).documented("Phase 3.8: Causal discovery (ms)."),
        field("policy_ms", &Self::policy_ms).documented("Phase 3.9: Policy discovery (ms)."),
        field("consolidation_ms", &Self::consolidation_ms).documented("Phase 4: Consolidation (ms)."),
        field("cross_connections_ms", &Self::cross_connections_ms).documented("Phase 5: Cross-connections (ms)."),
        field("tasks_archival_ms", &Self::tasks_archival_ms).documented("Phase 6+7: Tasks + archival (ms)."),
        field("total_ms", &Self::total_ms).documented("Total cycle time (ms).")};
  }
};

struct MaintenanceHotspots {
  uint64_t records_before_cycle = 0;
  uint64_t records_after_cycle = 0;
  uint64_t belief_snapshot_records = 0;
  uint64_t sdr_source_bytes = 0;
  uint64_t sdr_vectors_built = 0;
  uint64_t sdr_vectors_computed = 0;
  uint64_t sdr_vectors_reused = 0;
  uint64_t belief_total_beliefs = 0;
  uint64_t belief_total_hypotheses = 0;
  uint64_t concept_pairwise_comparisons = 0;
  uint64_t concept_partitions_with_multiple_seeds = 0;
  uint64_t causal_edges_found = 0;
  uint64_t causal_explicit_edges_found = 0;
  uint64_t causal_temporal_edges_found = 0;
  uint64_t causal_temporal_namespaces_scanned = 0;
  uint64_t causal_temporal_pairs_considered = 0;
  uint64_t causal_temporal_pairs_skipped_by_budget = 0;
  uint64_t causal_temporal_edges_capped = 0;
  uint64_t causal_temporal_namespaces_hit_cap = 0;
  uint64_t policy_seeds_found = 0;
  uint64_t cross_connections_found = 0;
  uint64_t task_reminders_found = 0;
  std::string dominant_phase;
  double dominant_phase_ms = 0;
  double dominant_phase_share = 0;

  static constexpr TypeInfo kInfo =
      result_class("MaintenanceHotspots", "Maintenance hot-spot accounting for scalability visibility.");
  static constexpr auto fields() {
    using Self = MaintenanceHotspots;
    return std::tuple{
        field("records_before_cycle", &Self::records_before_cycle).documented("Records present at cycle start."),
        field("records_after_cycle", &Self::records_after_cycle)
            .documented("Records present after archival/consolidation finishes."),
        field("belief_snapshot_records", &Self::belief_snapshot_records)
            .documented("Number of records cloned into the belief/concept/causal snapshot."),
        field("sdr_source_bytes", &Self::sdr_source_bytes)
            .documented("Total source text bytes processed during SDR rebuild."),
        field("sdr_vectors_built", &Self::sdr_vectors_built).documented("Number of SDR vectors built this cycle."),
        field("sdr_vectors_computed", &Self::sdr_vectors_computed)
            .documented("Number of SDR vectors computed from scratch this cycle."),
        field("sdr_vectors_reused", &Self::sdr_vectors_reused)
            .documented("Number of SDR vectors reused from cache this cycle."),
        field("belief_total_beliefs", &Self::belief_total_beliefs).documented("Active beliefs after the belief phase."),
        field("belief_total_hypotheses", &Self::belief_total_hypotheses)
            .documented("Active hypotheses after the belief phase."),
        field("concept_pairwise_comparisons", &Self::concept_pairwise_comparisons)
            .documented("Concept pairwise centroid comparisons this cycle."),
        field("concept_partitions_with_multiple_seeds", &Self::concept_partitions_with_multiple_seeds)
            .documented("Concept partitions with multiple seeds."),
        field("causal_edges_found", &Self::causal_edges_found)
            .documented("Causal record-level edges evaluated this cycle."),
        field("causal_explicit_edges_found", &Self::causal_explicit_edges_found)
            .documented("Explicit causal edges found this cycle."),
        field("causal_temporal_edges_found", &Self::causal_temporal_edges_found)
            .documented("Temporal causal edges found this cycle."),
        field("causal_temporal_namespaces_scanned", &Self::causal_temporal_namespaces_scanned)
            .documented("Namespaces scanned for temporal causal extraction."),
        field("causal_temporal_pairs_considered", &Self::causal_temporal_pairs_considered)
            .documented("Pairwise temporal causal checks considered."),
        field("causal_temporal_pairs_skipped_by_budget", &Self::causal_temporal_pairs_skipped_by_budget)
            .documented("Pairwise temporal causal checks skipped by budget."),
        field("causal_temporal_edges_capped", &Self::causal_temporal_edges_capped)
            .documented("Temporal causal edges suppressed by per-namespace cap."),
        field("causal_temporal_namespaces_hit_cap", &Self::causal_temporal_namespaces_hit_cap)
            .documented("Namespaces that hit the temporal causal cap."),
        field("policy_seeds_found", &Self::policy_seeds_found).documented("Policy seeds considered this cycle."),
        field("cross_connections_found", &Self::cross_connections_found)
            .documented("Cross-connections discovered this cycle."),
        field("task_reminders_found", &Self::task_reminders_found)
            .documented("Scheduled task reminders emitted this cycle."),
        field("dominant_phase", &Self::dominant_phase).documented("Name of the dominant timing phase in this cycle."),
        field("dominant_phase_ms", &Self::dominant_phase_ms).documented("Time spent in the dominant phase."),
        field("dominant_phase_share", &Self::dominant_phase_share)
            .documented("Share of total cycle time spent in the dominant phase.")};
  }
};

}  // namespace vesk
