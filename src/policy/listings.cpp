#include "policy/listings.h"

#include <algorithm>

#include "base/hash_map.h"
#include "base/text.h"

namespace vesk {
namespace {

constexpr uint64_t kMaxSurfaced = 10;
constexpr uint64_t kMaxSurfacedPerDomain = 3;
constexpr size_t kMaxRecommendationChars = 200;
constexpr uint64_t kDefaultListed = 20;
constexpr uint64_t kMaxListed = 100;

// The hints that `wanted` accepts, by falling `rank` and then by key.
template <class Wanted, class Rank>
std::vector<const PolicyHint*> ranked_hints(const PolicyEngine& layer, Wanted wanted, Rank rank) {
  std::vector<const PolicyHint*> hints;
  for (const auto& [id, hint] : layer.hints) {
    if (wanted(hint)) hints.push_back(&hint);
  }
  std::ranges::stable_sort(hints, {}, &PolicyHint::key);
  sort_descending(hints, rank);
  return hints;
}

bool is_surfaceable(const PolicyHint& hint) {
  constexpr float kCandidateStrength = 0.7f;
  constexpr float kCandidateConfidence = 0.55f;
  if (hint.trigger_causal_ids.empty() || hint.supporting_record_ids.empty()) return false;
  if (hint.domain.empty() || hint.recommendation.empty()) return false;
  if (hint.state != PolicyHintState::Candidate) return hint.state == PolicyHintState::Stable;
  return hint.policy_strength >= kCandidateStrength && hint.confidence >= kCandidateConfidence;
}

auto surface_rank(const PolicyHint* hint) {
  return std::tuple{hint->policy_strength, hint->confidence, hint->risk_score, hint->state == PolicyHintState::Stable};
}

SurfacedPolicyHint surface(const PolicyHint& hint) {
  return {.id = hint.id,
          .state = std::string(lower_name(hint.state)),
          .action_kind = std::string(action_word(hint.action_kind)),
          .namespace_name = hint.namespace_name,
          .domain = hint.domain,
          .recommendation = truncate_with_ellipsis(hint.recommendation, kMaxRecommendationChars),
          .policy_strength = hint.policy_strength,
          .confidence = hint.confidence,
          .risk_score = hint.risk_score,
          .trigger_causal_ids = hint.trigger_causal_ids,
          .trigger_concept_ids = hint.trigger_concept_ids,
          .trigger_belief_ids = hint.trigger_belief_ids,
          .supporting_record_ids = hint.supporting_record_ids};
}

}  // namespace

std::vector<SurfacedPolicyHint> surfaced_policy_hints(const PolicyEngine& layer,
                                                      std::optional<std::string_view> namespace_name,
                                                      std::optional<uint64_t> limit) {
  const auto wanted = [&](const PolicyHint& hint) { return hint.is_in(namespace_name) && is_surfaceable(hint); };
  const uint64_t most = std::min(limit.value_or(kMaxSurfaced), kMaxSurfaced);

  std::vector<SurfacedPolicyHint> surfaced;
  HashSet<std::string_view> keys;
  HashSet<std::string_view> recommendations;
  HashMap<std::string_view, uint64_t> per_domain;
  for (const PolicyHint* hint : ranked_hints(layer, wanted, surface_rank)) {
    if (surfaced.size() == most) break;
    if (!keys.insert(hint->key).second || !recommendations.insert(hint->recommendation).second) continue;
    if (++per_domain[hint->domain] <= kMaxSurfacedPerDomain) surfaced.push_back(surface(*hint));
  }
  return surfaced;
}

std::vector<PolicyHint> list_policy_hints_by_state(const PolicyEngine& layer, PolicyHintState state,
                                                   std::optional<std::string_view> namespace_name,
                                                   std::optional<uint64_t> limit) {
  const auto wanted = [&](const PolicyHint& hint) { return hint.state == state && hint.is_in(namespace_name); };
  auto ranked = ranked_hints(layer, wanted, &PolicyHint::policy_strength);
  keep_first(ranked, std::min(limit.value_or(kDefaultListed), kMaxListed));

  std::vector<PolicyHint> hints;
  for (const PolicyHint* hint : ranked) hints.push_back(*hint);
  return hints;
}

}  // namespace vesk
