#include "policy/generation.h"

#include <algorithm>

#include "base/hash_map.h"
#include "base/number.h"
#include "causal/gates.h"
#include "policy/hint_builder.h"

namespace vesk {
namespace {

constexpr float kSeedStrength = 0.65f;
constexpr float kStableStrength = 0.75f;
constexpr float kCandidateStrength = 0.5f;

bool has_settled_cause(const CausalPattern& pattern, const BeliefEngine& beliefs) {
  return std::ranges::any_of(pattern.cause_belief_ids, [&](const std::string& id) {
    const Belief* belief = find_value(beliefs.beliefs, id);
    return belief && belief->has_clear_winner();
  });
}

// The gates are tried again, because the mode may have changed since the pattern was discovered.
bool is_seed(const CausalPattern& pattern, CausalEvidenceMode mode, const BeliefEngine& beliefs) {
  if (!pattern.is_active() || !evaluate_gates(pattern, mode).all_met()) return false;
  if (is_trusted(pattern, mode)) return true;
  const bool is_strong = pattern.state == CausalPatternState::Stable || pattern.causal_strength >= kSeedStrength;
  return is_strong && has_settled_cause(pattern, beliefs);
}

// Two hints conflict when one encourages and the other cautions, about the same cause record in the same namespace
// and domain. A hint loses to any opponent that outranks it, so it is enough to know the best of each side.
class Conflicts {
 public:
  explicit Conflicts(const PolicyEngine& layer) {
    for (const auto& [id, hint] : layer.hints) {
      for (const std::string& cause : hint.cause_record_ids) {
        const PolicyHint*& best = best_[{hint.namespace_name, hint.domain, cause, is_encouraging(hint.action_kind)}];
        if (!best || outranks(hint, *best)) best = &hint;
      }
    }
  }

  bool is_defeated(const PolicyHint& hint) const {
    return std::ranges::any_of(hint.cause_record_ids, [&](const std::string& cause) {
      const Stance opposite{hint.namespace_name, hint.domain, cause, !is_encouraging(hint.action_kind)};
      const auto* opponent = find_value(best_, opposite);
      return opponent && outranks(**opponent, hint);
    });
  }

 private:
  // Namespace, domain, cause record, and whether the hint encourages.
  using Stance = std::tuple<std::string_view, std::string_view, std::string_view, bool>;

  static bool outranks(const PolicyHint& a, const PolicyHint& b) {
    return a.policy_strength == b.policy_strength ? a.id < b.id : a.policy_strength > b.policy_strength;
  }

  HashMap<Stance, const PolicyHint*> best_;
};

PolicyHintState state_of(const PolicyHint& hint, const Conflicts& conflicts) {
  if (conflicts.is_defeated(hint)) return PolicyHintState::Suppressed;
  if (hint.policy_strength >= kStableStrength) return PolicyHintState::Stable;
  return hint.policy_strength >= kCandidateStrength ? PolicyHintState::Candidate : PolicyHintState::Rejected;
}

void assign_states(PolicyEngine& layer, PolicyPhaseReport& report) {
  const Conflicts conflicts(layer);
  for (auto& [id, hint] : layer.hints) {
    hint.state = state_of(hint, conflicts);
    if (hint.state == PolicyHintState::Stable) ++report.stable_hints;
    if (hint.state == PolicyHintState::Suppressed) ++report.suppressed_hints;
    if (hint.state == PolicyHintState::Rejected) ++report.rejected_hints;
  }
}

}  // namespace

PolicyPhaseReport generate_policy_hints(PolicyEngine& layer, const CausalEngine& causal, const ConceptEngine& concepts,
                                        const BeliefEngine& beliefs, const RecordSnapshot& snapshot) {
  layer = {};
  PolicyPhaseReport report;
  HintBuilder builder(concepts, beliefs, snapshot);
  float strength_sum = 0;
  for (const auto& [id, pattern] : causal.patterns) {
    if (!is_seed(pattern, causal.evidence_mode, beliefs)) continue;
    ++report.seeds_found;
    const std::optional<PolicyHint> hint = builder.build(pattern);
    if (!hint) continue;
    ++report.hints_found;
    strength_sum += hint->policy_strength;
    layer.key_index[hint->key] = hint->id;
    layer.hints[hint->id] = *hint;
  }
  report.avg_policy_strength = ratio(strength_sum, report.hints_found);
  assign_states(layer, report);
  return report;
}

}  // namespace vesk
