#pragma once

#include <cstdint>

#include "base/fields.h"

namespace vesk {

struct CausalPhaseReport {
  bool skipped = false;
  uint64_t edges_found = 0;
  uint64_t explicit_edges_found = 0;
  uint64_t temporal_edges_found = 0;
  uint64_t temporal_namespaces_scanned = 0;
  uint64_t temporal_pairs_considered = 0;
  uint64_t temporal_pairs_skipped_by_budget = 0;
  uint64_t temporal_edges_capped = 0;
  uint64_t temporal_namespaces_hit_cap = 0;
  uint64_t candidates_found = 0;
  uint64_t patterns_meeting_support_gate = 0;
  uint64_t patterns_meeting_repeated_window_gate = 0;
  uint64_t patterns_meeting_counterfactual_gate = 0;
  uint64_t patterns_blocked_by_evidence_gates = 0;
  uint64_t patterns_blocked_by_counterfactual_gate = 0;
  uint64_t stable_count = 0;
  uint64_t rejected_count = 0;
  float avg_causal_strength = 0;

  static constexpr TypeInfo kInfo = result_class(
      "CausalPhaseReport", "Causal phase report — causal pattern discovery stats from a single maintenance cycle.");
  static constexpr auto fields() {
    using Report = CausalPhaseReport;
    return std::tuple{
        field("skipped", &Report::skipped)
            .documented("True if the causal rebuild was skipped (corpus fingerprint unchanged)."),
        field("edges_found", &Report::edges_found).documented("Number of raw record-level causal edges found."),
        field("explicit_edges_found", &Report::explicit_edges_found)
            .documented("Number of explicit record-level causal edges found."),
        field("temporal_edges_found", &Report::temporal_edges_found)
            .documented("Number of temporal record-level causal edges found."),
        field("temporal_namespaces_scanned", &Report::temporal_namespaces_scanned)
            .documented("Namespaces scanned for temporal edge extraction."),
        field("temporal_pairs_considered", &Report::temporal_pairs_considered)
            .documented("Pairwise temporal checks considered."),
        field("temporal_pairs_skipped_by_budget", &Report::temporal_pairs_skipped_by_budget)
            .documented("Pairwise temporal checks skipped by the budgeting policy."),
        field("temporal_edges_capped", &Report::temporal_edges_capped)
            .documented("Temporal edges skipped due to cap pressure."),
        field("temporal_namespaces_hit_cap", &Report::temporal_namespaces_hit_cap)
            .documented("Namespaces that hit the temporal edge cap."),
        field("candidates_found", &Report::candidates_found)
            .documented("Total causal pattern candidates after aggregation."),
        field("patterns_meeting_support_gate", &Report::patterns_meeting_support_gate)
            .documented("Patterns that pass the minimum support gate."),
        field("patterns_meeting_repeated_window_gate", &Report::patterns_meeting_repeated_window_gate)
            .documented("Patterns that pass the repeated-evidence gate."),
        field("patterns_meeting_counterfactual_gate", &Report::patterns_meeting_counterfactual_gate)
            .documented("Patterns that pass the counterfactual-ratio gate."),
        field("patterns_blocked_by_evidence_gates", &Report::patterns_blocked_by_evidence_gates)
            .documented("Patterns blocked by evidence gates before state promotion."),
        field("patterns_blocked_by_counterfactual_gate", &Report::patterns_blocked_by_counterfactual_gate)
            .documented("Patterns blocked by counterfactual pressure before state promotion."),
        field("stable_count", &Report::stable_count).documented("Patterns that reached Stable state."),
        field("rejected_count", &Report::rejected_count).documented("Patterns that were Rejected."),
        field("avg_causal_strength", &Report::avg_causal_strength)
            .documented("Average causal_strength across all candidates.")};
  }
};

}  // namespace vesk
