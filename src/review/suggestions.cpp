#include "review/suggestions.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "base/number.h"
#include "belief/instability.h"
#include "review/dependents.h"
#include "review/review_order.h"

namespace vesk {
namespace {

constexpr float kHighPriority = 3.8f;
constexpr float kMediumPriority = 2.2f;
constexpr uint64_t kWindowPerSuggestion = 3;
constexpr uint64_t kLeastWindow = 8;

// What past corrections say of a target: the last of its items in the window, which is its least urgent there.
struct ReviewHistory {
  float priority = 0;
  uint64_t repeat_count = 1;
};

class ReviewIndex {
 public:
  explicit ReviewIndex(std::span<const CorrectionReviewItem> review) {
    for (const CorrectionReviewItem& item : review) {
      by_target_.insert_or_assign(TargetKey{item.target_kind, item.target_id},
                                  ReviewHistory{item.priority_score, item.repeat_count});
    }
  }

  ReviewHistory of(std::string_view kind, std::string_view id) const {
    const auto found = by_target_.find(TargetKey{kind, id});
    return found == by_target_.end() ? ReviewHistory{} : found->second;
  }

 private:
  std::map<TargetKey, ReviewHistory> by_target_;
};

// One suggestion for each target: the more urgent one, or the first of two as urgent.
class Suggestions {
 public:
  void merge(SuggestedCorrection suggestion) {
    suggestion.severity = severity_of_score(suggestion.priority_score, kHighPriority, kMediumPriority);
    const auto [place, added] =
        by_target_.try_emplace({suggestion.target_kind, suggestion.target_id}, std::move(suggestion));
    if (!added && !(place->second.priority_score >= suggestion.priority_score)) place->second = std::move(suggestion);
  }

  // The most urgent first, then by kind and id.
  std::vector<SuggestedCorrection> most_urgent(uint64_t limit) && {
    std::vector<SuggestedCorrection> all;
    all.reserve(by_target_.size());
    for (auto& [key, suggestion] : by_target_) all.push_back(std::move(suggestion));
    keep_best(all, limit, [](const SuggestedCorrection& a, const SuggestedCorrection& b) {
      return std::tuple(score_key(b.priority_score), a.target_kind, a.target_id) <
             std::tuple(score_key(a.priority_score), b.target_kind, b.target_id);
    });
    return all;
  }

 private:
  std::map<std::pair<std::string, std::string>, SuggestedCorrection> by_target_;
};

std::optional<std::string> first_of(const Strings& ids) {
  if (ids.empty()) return std::nullopt;
  return ids.front();
}

std::optional<std::string> first_of(const Strings& ids, const Strings& otherwise) {
  return ids.empty() ? first_of(otherwise) : first_of(ids);
}

// The first record of the winning hypothesis.
std::optional<std::string> supporting_record_of(const BeliefEngine& layer, const Belief& belief) {
  if (!belief.winner_id) return std::nullopt;
  const Hypothesis* winner = find_value(layer.hypotheses, *belief.winner_id);
  return winner ? first_of(winner->prototype_record_ids) : std::nullopt;
}

SuggestedCorrection belief_suggestion(const BeliefEngine& layer, const Belief& belief) {
  return {.target_kind = "belief",
          .target_id = belief.id,
          .namespace_name = std::string(namespace_of(belief)),
          .suggested_action = "Deprecate",
          .supporting_record_id = supporting_record_of(layer, belief)};
}

void suggest_for_beliefs(const KnowledgeViews& views, const ReviewIndex& review, Suggestions& suggestions) {
  const BeliefEngine& layer = views.beliefs;
  for (const auto& [id, belief] : layer.beliefs) {
    if (!has_high_volatility(belief)) continue;
    SuggestedCorrection suggestion = belief_suggestion(layer, belief);
    suggestion.reason_kind = "HighVolatility";
    suggestion.priority_score = 0.25f * review.of("belief", id).priority + 4.0f * belief.volatility;
    suggestion.reason_detail =
        fmt::format("belief volatility {:.2f} exceeded bounded review threshold", belief.volatility);
    suggestions.merge(std::move(suggestion));
  }

  IdGroups unstable;
  for (const auto& [id, belief] : layer.beliefs) {
    if (has_low_stability(belief)) unstable.add_alone(id);
  }
  const std::vector<DependentCounts> dependents = dependents_of_beliefs(unstable, views.causal, views.policies);
  for (const auto& [id, belief] : layer.beliefs) {
    const size_t* group = unstable.group_of(id);
    if (!group || dependents[*group].causal_patterns == 0) continue;
    const uint64_t patterns = dependents[*group].causal_patterns;
    SuggestedCorrection suggestion = belief_suggestion(layer, belief);
    suggestion.reason_kind = "LowStabilityWithCausalPressure";
    suggestion.priority_score = 0.2f * review.of("belief", id).priority +
                                1.5f * std::max(0.0f, 2.0f - belief.stability) + 1.1f * static_cast<float>(patterns);
    suggestion.reason_detail = fmt::format("belief stability {:.2f} is low while {} causal patterns still depend on it",
                                           belief.stability, patterns);
    suggestions.merge(std::move(suggestion));
  }
}

bool is_invalidation_prone(const CausalPattern& pattern) {
  return pattern.state == CausalPatternState::Rejected || (pattern.is_active() && pattern.counterevidence > 0);
}

void suggest_for_patterns(const CausalEngine& layer, const ReviewIndex& review, Suggestions& suggestions) {
  for (const auto& [id, pattern] : layer.patterns) {
    if (!is_invalidation_prone(pattern)) continue;
    suggestions.merge({
        .target_kind = "causal_pattern",
        .target_id = id,
        .namespace_name = pattern.namespace_name,
        .reason_kind = "InvalidationProne",
        .suggested_action = "Invalidate",
        .reason_detail = fmt::format("causal pattern has {} counterevidence edges with strength {:.2f}",
                                     pattern.counterevidence, pattern.causal_strength),
        .priority_score = 0.25f * review.of("causal_pattern", id).priority +
                          1.4f * static_cast<float>(pattern.counterevidence) +
                          std::max(0.0f, 1.0f - pattern.causal_strength),
        .supporting_record_id = first_of(pattern.cause_record_ids, pattern.effect_record_ids),
    });
  }
}

// A rejection weighs more than a suppression.
float state_weight(PolicyHintState state) { return state == PolicyHintState::Rejected ? 1.8f : 1.2f; }

void suggest_for_hints(const PolicyEngine& layer, const ReviewIndex& review, Suggestions& suggestions) {
  for (const auto& [id, hint] : layer.hints) {
    if (hint.state != PolicyHintState::Suppressed && hint.state != PolicyHintState::Rejected) continue;
    const uint64_t repeats = review.of("policy_hint", id).repeat_count;
    suggestions.merge({
        .target_kind = "policy_hint",
        .target_id = id,
        .namespace_name = hint.namespace_name,
        .reason_kind = "RepeatedSuppression",
        .suggested_action = "Retract",
        .reason_detail = fmt::format("policy hint is {} with strength {:.2f} and repeat pressure {}",
                                     variant_name(hint.state), hint.policy_strength, repeats),
        .priority_score =
            1.1f * static_cast<float>(repeats - 1) + state_weight(hint.state) + 1.5f * hint.policy_strength,
        .supporting_record_id = first_of(hint.supporting_record_ids, hint.cause_record_ids),
    });
  }
}

}  // namespace

uint64_t suggestion_limit(std::optional<uint64_t> asked) { return review_listing_limit(asked); }

uint64_t review_window(uint64_t kept) {
  const uint64_t window = saturating_mul(kWindowPerSuggestion, kept);
  return window > kLeastWindow ? window : kLeastWindow;
}

std::vector<SuggestedCorrection> suggest_corrections(const KnowledgeViews& views,
                                                     std::span<const CorrectionReviewItem> review, uint64_t limit) {
  const ReviewIndex index(review);
  Suggestions suggestions;
  suggest_for_beliefs(views, index, suggestions);
  suggest_for_patterns(views.causal, index, suggestions);
  suggest_for_hints(views.policies, index, suggestions);
  return std::move(suggestions).most_urgent(limit);
}

}  // namespace vesk
