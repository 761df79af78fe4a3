#include "causal/discovery.h"

#include "base/number.h"
#include "base/time.h"
#include "causal/aggregation.h"
#include "causal/edges.h"
#include "causal/gates.h"
#include "causal/measures.h"

namespace vesk {
namespace {

constexpr float kStableStrength = 0.75f;
constexpr float kCandidateStrength = 0.5f;

// Counts the patterns that one report covers.
class PatternTally {
 public:
  explicit PatternTally(CausalPhaseReport& report) : report_(report) {}

  void add(const CausalPattern& pattern) {
    ++report_.candidates_found;
    if (pattern.state == CausalPatternState::Stable) ++report_.stable_count;
    if (pattern.state == CausalPatternState::Rejected) ++report_.rejected_count;
    strength_sum_ += pattern.causal_strength;
    report_.avg_causal_strength = ratio(strength_sum_, report_.candidates_found);
  }

  void add(const GateResults& gates) {
    if (gates.support) ++report_.patterns_meeting_support_gate;
    if (gates.repeated_window) ++report_.patterns_meeting_repeated_window_gate;
    if (gates.counterfactual) ++report_.patterns_meeting_counterfactual_gate;
    if (!gates.has_evidence()) ++report_.patterns_blocked_by_evidence_gates;
    if (gates.has_evidence() && !gates.counterfactual) ++report_.patterns_blocked_by_counterfactual_gate;
  }

 private:
  CausalPhaseReport& report_;
  float strength_sum_ = 0;
};

CausalPhaseReport report_of_skipped_run(const CausalEngine& layer) {
  CausalPhaseReport report{.skipped = true,
                           .edges_found = layer.last_edges_found,
                           .explicit_edges_found = layer.last_explicit_edges_found,
                           .temporal_edges_found = layer.last_temporal_edges_found};
  PatternTally tally(report);
  for (const auto& [id, pattern] : layer.patterns) tally.add(pattern);
  return report;
}

void put_pattern(CausalEngine& layer, CausalPattern pattern) {
  layer.key_index[pattern.key] = pattern.id;
  CausalPattern& entry = layer.patterns[pattern.id];
  entry = std::move(pattern);
}

void keep_only_invalidated(CausalEngine& layer) {
  layer.key_index.clear();
  for (auto& [id, pattern] : std::exchange(layer.patterns, {})) {
    if (pattern.state == CausalPatternState::Invalidated) put_pattern(layer, std::move(pattern));
  }
}

void inherit_invalidation(CausalPattern& rebuilt, const CausalPattern& invalidated) {
  rebuilt.id = invalidated.id;
  rebuilt.state = CausalPatternState::Invalidated;
  rebuilt.invalidation_reason = invalidated.invalidation_reason;
  rebuilt.invalidated_at = invalidated.invalidated_at;
}

CausalPatternState state_of(const GateResults& gates, float strength) {
  if (gates.all_met() && strength >= kStableStrength) return CausalPatternState::Stable;
  if (gates.all_met() && strength >= kCandidateStrength) return CausalPatternState::Candidate;
  return CausalPatternState::Rejected;
}

// The layer holds only invalidated patterns, and no two drafts have the same key.
void add_patterns(CausalEngine& layer, std::vector<PatternDraft> drafts, const RecordSnapshot& snapshot,
                  CausalPhaseReport& report) {
  const double now = now_seconds();
  PatternMeasurer measurer(snapshot, layer.evidence_mode);
  PatternTally tally(report);
  for (PatternDraft& draft : drafts) {
    CausalPattern& pattern = draft.pattern;
    pattern.last_updated = now;
    if (const std::string* invalidated_id = find_value(layer.key_index, pattern.key)) {
      inherit_invalidation(pattern, layer.patterns.at(*invalidated_id));
    } else {
      measurer.measure(draft);
      const GateResults gates = evaluate_gates(pattern, layer.evidence_mode);
      pattern.state = state_of(gates, pattern.causal_strength);
      tally.add(gates);
    }
    tally.add(pattern);
    put_pattern(layer, std::move(pattern));
  }
}

}  // namespace

CausalPhaseReport discover_causal_patterns(CausalEngine& layer, const BeliefEngine& beliefs,
                                           const RecordSnapshot& snapshot) {
  const uint64_t fingerprint = corpus_fingerprint(snapshot);
  if (fingerprint != 0 && fingerprint == layer.last_corpus_fingerprint) return report_of_skipped_run(layer);

  CausalPhaseReport report;
  const std::vector<CausalEdge> edges = collect_causal_edges(snapshot, layer.temporal_budget_mode, report);
  keep_only_invalidated(layer);
  add_patterns(layer, aggregate_edges(edges, beliefs), snapshot, report);

  layer.last_corpus_fingerprint = fingerprint;
  layer.last_edges_found = report.edges_found;
  layer.last_explicit_edges_found = report.explicit_edges_found;
  layer.last_temporal_edges_found = report.temporal_edges_found;
  return edges.empty() ? CausalPhaseReport{} : report;
}

}  // namespace vesk
