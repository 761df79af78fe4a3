#include "maintenance/report.h"

#include "base/number.h"

namespace vesk {
namespace {

// Of phases that took equally long, the later one.
void name_dominant_phase(const PhaseTimings& timings, MaintenanceHotspots& hotspots) {
  const std::pair<std::string_view, double> phases[] = {
      {"level_fix", timings.level_fix_ms},
      {"decay", timings.decay_ms},
      {"reflect", timings.reflect_ms},
      {"epistemic", timings.epistemic_ms},
      {"insights", timings.insights_ms},
      {"sdr_build", timings.sdr_build_ms},
      {"belief", timings.belief_ms},
      {"concept", timings.concept_ms},
      {"causal", timings.causal_ms},
      {"policy", timings.policy_ms},
      {"consolidation", timings.consolidation_ms},
      {"cross_connections", timings.cross_connections_ms},
      {"tasks_archival", timings.tasks_archival_ms},
  };
  for (const auto& [name, ms] : phases) {
    if (ms < hotspots.dominant_phase_ms) continue;
    hotspots.dominant_phase = name;
    hotspots.dominant_phase_ms = ms;
  }
  hotspots.dominant_phase_share = timings.total_ms > 0 ? hotspots.dominant_phase_ms / timings.total_ms : 0;
}

}  // namespace

void derive_hotspots(MaintenanceReport& report) {
  MaintenanceHotspots& hotspots = report.hotspots;
  hotspots.records_before_cycle = report.total_records;
  hotspots.belief_total_beliefs = report.belief.total_beliefs;
  hotspots.belief_total_hypotheses = report.belief.total_hypotheses;
  hotspots.concept_pairwise_comparisons = report.concepts.pairwise_comparisons;
  hotspots.concept_partitions_with_multiple_seeds = report.concepts.partitions_with_multiple_seeds;
  hotspots.causal_edges_found = report.causal.edges_found;
  hotspots.causal_explicit_edges_found = report.causal.explicit_edges_found;
  hotspots.causal_temporal_edges_found = report.causal.temporal_edges_found;
  hotspots.causal_temporal_namespaces_scanned = report.causal.temporal_namespaces_scanned;
  hotspots.causal_temporal_pairs_considered = report.causal.temporal_pairs_considered;
  hotspots.causal_temporal_pairs_skipped_by_budget = report.causal.temporal_pairs_skipped_by_budget;
  hotspots.causal_temporal_edges_capped = report.causal.temporal_edges_capped;
  hotspots.causal_temporal_namespaces_hit_cap = report.causal.temporal_namespaces_hit_cap;
  hotspots.policy_seeds_found = report.policy.seeds_found;
  hotspots.cross_connections_found = report.cross_connections;
  hotspots.task_reminders_found = report.task_reminders.size();
  name_dominant_phase(report.timings, hotspots);
}

MaintenanceTrendSnapshot trend_snapshot_of(const MaintenanceReport& report, uint64_t cumulative_corrections) {
  const CausalPhaseReport& causal = report.causal;
  const PolicyPhaseReport& policy = report.policy;
  return {.timestamp = report.timestamp,
          .total_records = report.total_records,
          .records_archived = report.records_archived,
          .insights_found = report.insights_found,
          .volatile_records = report.epistemic.volatile_records,
          .belief_churn = report.belief.churn_rate,
          .causal_rejection_rate = ratio(causal.rejected_count, causal.rejected_count + causal.stable_count),
          .policy_suppression_rate =
              ratio(policy.suppressed_hints, policy.suppressed_hints + policy.stable_hints + policy.rejected_hints),
          .feedback_beliefs_touched = report.feedback.beliefs_touched,
          .feedback_net_confidence_delta = report.feedback.net_confidence_delta,
          .feedback_net_volatility_delta = report.feedback.net_volatility_delta,
          .cumulative_corrections = cumulative_corrections,
          .cycle_time_ms = report.timings.total_ms,
          .dominant_phase = report.hotspots.dominant_phase};
}

}  // namespace vesk
