#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/containers.h"
#include "base/fields.h"

// The third knowledge layer. A pattern says that one side tends to bring about another, where a side is a settled
// belief, or a single record that belongs to none.
namespace vesk {

enum class CausalPatternState : uint8_t {
  Candidate,
  Stable,
  Rejected,
  Invalidated,  // By a caller. No discovery ever changes it back.
};

constexpr auto describe(CausalPatternState) {
  return enumeration(plain_type("CausalPatternState"), {"Candidate", "Stable", "Rejected", "Invalidated"});
}

// What counts as enough evidence for a pattern.
enum class CausalEvidenceMode : uint8_t {
  StrictRepeatedWindows,    // Two declared links, or a succession seen on two days.
  TemporalClusterRecovery,  // Also a succession seen twice on one day, when its outcome is uniformly good.
  ExplicitTrusted,          // Also one declared link.
};

constexpr auto describe(CausalEvidenceMode) {
  return enumeration(plain_type("CausalEvidenceMode"),
                     {"StrictRepeatedWindows", "TemporalClusterRecovery", "ExplicitTrusted"});
}

// Any name but those of the two lenient modes means the strict one.
constexpr CausalEvidenceMode parse_evidence_mode(std::string_view name) {
  if (name == "temporal_cluster_recovery") return CausalEvidenceMode::TemporalClusterRecovery;
  if (name == "explicit_trusted") return CausalEvidenceMode::ExplicitTrusted;
  return CausalEvidenceMode::StrictRepeatedWindows;
}

// Whether a record is paired with all its successors or only with the next few. Only the causal file selects it.
enum class TemporalBudgetMode : uint8_t { ExhaustiveCapped, NearbySuccessors };

constexpr auto describe(TemporalBudgetMode) {
  return enumeration(plain_type("TemporalBudgetMode"), {"ExhaustiveCapped", "NearbySuccessors"});
}

struct CausalPattern {
  std::string id;   // Derived from the key.
  std::string key;  // "namespace:cause→effect"
  std::string namespace_name;
  Strings cause_belief_ids;  // Empty when the side is a single record.
  Strings effect_belief_ids;
  Strings cause_record_ids;
  Strings effect_record_ids;
  uint64_t support_count = 0;  // Edges between records, explicit and temporal.
  uint64_t explicit_support_count = 0;
  uint64_t temporal_support_count = 0;
  uint64_t unique_temporal_windows = 0;           // The days on which the temporal edges end.
  uint64_t effect_record_signature_variants = 0;  // How many different things the effect records say.
  uint64_t positive_effect_signals = 0;
  uint64_t negative_effect_signals = 0;
  uint64_t counterevidence = 0;  // Explicit edges from the same cause to other effects.
  uint64_t explicit_support_total_for_cause = 0;
  uint64_t explicit_effect_variants_for_cause = 0;
  float transition_lift = 0;
  float temporal_consistency = 0;
  float outcome_stability = 0;
  float causal_strength = 0;
  CausalPatternState state = CausalPatternState::Candidate;
  std::optional<std::string> invalidation_reason;
  std::optional<double> invalidated_at;
  double last_updated = 0;

  bool is_active() const { return state == CausalPatternState::Candidate || state == CausalPatternState::Stable; }

  static constexpr TypeInfo kInfo = plain_type("CausalPattern");
  static constexpr auto fields() {
    using P = CausalPattern;
    return std::tuple{field("id", &P::id),
                      field("key", &P::key),
                      field("namespace", &P::namespace_name),
                      field("cause_belief_ids", &P::cause_belief_ids),
                      field("effect_belief_ids", &P::effect_belief_ids),
                      field("cause_record_ids", &P::cause_record_ids),
                      field("effect_record_ids", &P::effect_record_ids),
                      field("support_count", &P::support_count),
                      field("explicit_support_count", &P::explicit_support_count).defaulted(),
                      field("temporal_support_count", &P::temporal_support_count).defaulted(),
                      field("unique_temporal_windows", &P::unique_temporal_windows).defaulted(),
                      field("effect_record_signature_variants", &P::effect_record_signature_variants).defaulted(),
                      field("positive_effect_signals", &P::positive_effect_signals).defaulted(),
                      field("negative_effect_signals", &P::negative_effect_signals).defaulted(),
                      field("counterevidence", &P::counterevidence),
                      field("explicit_support_total_for_cause", &P::explicit_support_total_for_cause).defaulted(),
                      field("explicit_effect_variants_for_cause", &P::explicit_effect_variants_for_cause).defaulted(),
                      field("transition_lift", &P::transition_lift),
                      field("temporal_consistency", &P::temporal_consistency),
                      field("outcome_stability", &P::outcome_stability),
                      field("causal_strength", &P::causal_strength),
                      field("state", &P::state),
                      field("invalidation_reason", &P::invalidation_reason),
                      field("invalidated_at", &P::invalidated_at),
                      field("last_updated", &P::last_updated)};
  }
};

// The whole layer, as causal.cog holds it.
struct CausalEngine {
  SortedMap<CausalPattern> patterns;  // By id, whatever their state.
  StringMap key_index;                // From key to id.
  TemporalBudgetMode temporal_budget_mode = TemporalBudgetMode::ExhaustiveCapped;
  CausalEvidenceMode evidence_mode = CausalEvidenceMode::StrictRepeatedWindows;

  // What the last discovery saw, for the next one to skip and report when the records are the same.
  uint64_t last_corpus_fingerprint = 0;
  uint64_t last_edges_found = 0;
  uint64_t last_explicit_edges_found = 0;
  uint64_t last_temporal_edges_found = 0;

  static constexpr TypeInfo kInfo = plain_type("CausalEngine");
  static constexpr auto fields() {
    using E = CausalEngine;
    return std::tuple{field("patterns", &E::patterns),
                      field("key_index", &E::key_index),
                      field("temporal_budget_mode", &E::temporal_budget_mode),
                      field("evidence_mode", &E::evidence_mode),
                      field("last_corpus_fingerprint", &E::last_corpus_fingerprint).defaulted(),
                      field("last_edges_found", &E::last_edges_found).defaulted(),
                      field("last_explicit_edges_found", &E::last_explicit_edges_found).defaulted(),
                      field("last_temporal_edges_found", &E::last_temporal_edges_found).defaulted()};
  }
};

}  // namespace vesk
