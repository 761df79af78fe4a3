#include "maintenance/belief_feedback.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ranges>

#include "base/number.h"
#include "base/text.h"

namespace vesk {
namespace {

// What one hint or pattern asks of one belief.
struct FeedbackRequest {
  std::string_view source_kind;
  std::string_view source_id;
  std::string reason;
  float confidence_delta = 0;
  float volatility_delta = 0;
};

using Requests = SortedMap<std::vector<FeedbackRequest>>;

// A change smaller than this is no change.
constexpr float kNegligible = 1.1920929e-7f;

float positive_or_zero(float value) { return value > 0 ? value : 0.0f; }

float action_weight(PolicyActionKind kind) {
  switch (kind) {
    case PolicyActionKind::Prefer: return 0.05f;
    case PolicyActionKind::Recommend: return 0.03f;
    case PolicyActionKind::VerifyFirst: return -0.06f;
    case PolicyActionKind::Avoid: return -0.10f;
    case PolicyActionKind::Warn: return -0.03f;
  }
  return 0.0f;
}

void ask_of_hints(const PolicyEngine& policies, Requests& requests) {
  for (const auto& [hint_id, hint] : policies.hints) {
    if (!hint.is_active()) continue;
    const float state_weight = hint.state == PolicyHintState::Stable ? 1.0f : 0.6f;
    const float strength = positive_or_zero(hint.policy_strength);
    const float confidence = state_weight * strength * action_weight(hint.action_kind);
    const float volatility = strength * (confidence < 0 ? 0.01f : -0.005f);
    const std::string reason =
        ascii_lower(std::string(variant_name(hint.state)) + ":" + std::string(variant_name(hint.action_kind)));
    for (const std::string& belief_id : hint.trigger_belief_ids) {
      requests[belief_id].push_back({"policy", hint.id, reason, confidence, volatility});
    }
  }
}

std::optional<FeedbackRequest> request_of(const CausalPattern& pattern) {
  const float strength = positive_or_zero(pattern.causal_strength);
  switch (pattern.state) {
    case CausalPatternState::Candidate:
      return FeedbackRequest{"causal", pattern.id, "candidate_pattern", 0.015f * strength, -0.01f * strength};
    case CausalPatternState::Stable:
      return FeedbackRequest{"causal", pattern.id, "stable_pattern", 0.03f * strength, -0.02f * strength};
    case CausalPatternState::Rejected: {
      const uint64_t seen = std::max<uint64_t>(saturating_add(pattern.support_count, pattern.counterevidence), 1);
      const float refuted = std::min(static_cast<float>(pattern.counterevidence) / static_cast<float>(seen), 1.0f);
      return FeedbackRequest{"causal", pattern.id,
                             fmt::format("rejected_pattern:counterevidence={}", pattern.counterevidence),
                             -(0.02f + 0.04f * refuted), 0.03f + 0.12f * refuted};
    }
    case CausalPatternState::Invalidated: return std::nullopt;
  }
  return std::nullopt;
}

void ask_of_patterns(const CausalEngine& causal, Requests& requests) {
  for (const auto& [pattern_id, pattern] : causal.patterns) {
    const std::optional<FeedbackRequest> request = request_of(pattern);
    if (!request) continue;
    // A belief on both sides is asked once.
    Strings targets = pattern.cause_belief_ids;
    for (const std::string& id : pattern.effect_belief_ids) {
      if (std::ranges::find(targets, id) == targets.end()) targets.push_back(id);
    }
    for (const std::string& belief_id : targets) requests[belief_id].push_back(*request);
  }
}

float share_of(float requested, float total, float applied) {
  return std::abs(total) > kNegligible ? requested / total * applied : 0.0f;
}

}  // namespace

FeedbackAuditReport feed_back_to_beliefs(BeliefEngine& beliefs, const CausalEngine& causal,
                                         const PolicyEngine& policies, double now) {
  Requests requests;
  ask_of_hints(policies, requests);
  ask_of_patterns(causal, requests);

  FeedbackAuditReport report;
  for (const auto& [belief_id, asked] : requests) {
    float confidence_sum = 0;
    float volatility_sum = 0;
    for (const FeedbackRequest& request : asked) {
      confidence_sum += request.confidence_delta;
      volatility_sum += request.volatility_delta;
    }
    Belief* belief = find_value(beliefs.beliefs, belief_id);
    if (!belief) continue;

    // The bounds of one cycle's push on one belief.
    const float confidence_push = std::clamp(confidence_sum, -0.18f, 0.08f);
    const float volatility_push = std::clamp(volatility_sum, -0.06f, 0.2f);
    const float confidence_before = belief->confidence;
    const float volatility_before = belief->volatility;
    const float confidence_after = std::clamp(confidence_before + confidence_push, kLeastBeliefConfidence, 1.0f);
    const float volatility_after = std::clamp(volatility_before + volatility_push, 0.0f, 1.0f);
    const float confidence_applied = confidence_after - confidence_before;
    const float volatility_applied = volatility_after - volatility_before;
    if (std::abs(confidence_applied) < kNegligible && std::abs(volatility_applied) < kNegligible) continue;

    belief->score = confidence_before > 0 ? belief->score * confidence_after / confidence_before : confidence_after;
    belief->confidence = confidence_after;
    belief->volatility = volatility_after;
    belief->last_updated = now;
    ++report.beliefs_touched;
    ++(confidence_applied > 0 ? report.beliefs_boosted : report.beliefs_dampened);
    report.net_confidence_delta += confidence_applied;
    report.net_volatility_delta += volatility_applied;

    for (const FeedbackRequest& request : asked) {
      report.entries.push_back({
          .belief_id = belief_id,
          .source_kind = std::string(request.source_kind),
          .source_id = std::string(request.source_id),
          .reason = request.reason,
          .delta_requested = request.confidence_delta,
          .delta_applied = share_of(request.confidence_delta, confidence_sum, confidence_applied),
          .confidence_before = confidence_before,
          .confidence_after = confidence_after,
          .volatility_before = volatility_before,
          .volatility_after = volatility_after,
          .volatility_delta_applied = share_of(request.volatility_delta, volatility_sum, volatility_applied),
          .stability_before = belief->stability,
          .stability_after = belief->stability,
      });
    }
  }
  return report;
}

}  // namespace vesk
