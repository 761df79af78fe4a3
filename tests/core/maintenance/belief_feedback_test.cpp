#include "maintenance/belief_feedback.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace vesk {
namespace {

struct Layers {
  BeliefEngine beliefs;
  CausalEngine causal;
  PolicyEngine policies;

  Belief& believe(const std::string& id, float confidence, float volatility = 0.5f) {
    Belief& belief = beliefs.beliefs[id];
    belief.id = id;
    belief.confidence = confidence;
    belief.volatility = volatility;
    belief.score = confidence * 2;
    belief.stability = 3;
    return belief;
  }
  void hint(const std::string& id, PolicyHintState state, PolicyActionKind kind, float strength,
            Strings beliefs_named) {
    PolicyHint& added = policies.hints[id];
    added.id = id;
    added.state = state;
    added.action_kind = kind;
    added.policy_strength = strength;
    added.trigger_belief_ids = std::move(beliefs_named);
  }
  CausalPattern& pattern(const std::string& id, CausalPatternState state, Strings causes, Strings effects) {
    CausalPattern& added = causal.patterns[id];
    added.id = id;
    added.state = state;
    added.causal_strength = 0.5f;
    added.cause_belief_ids = std::move(causes);
    added.effect_belief_ids = std::move(effects);
    return added;
  }
  FeedbackAuditReport feed_back() { return feed_back_to_beliefs(beliefs, causal, policies, 7.5); }
};

TEST(BeliefFeedback, EachSourceAsksAccordingToItsStateAndKind) {
  Layers layers;
  layers.believe("b", 0.5f);
  layers.believe("other", 0.5f);
  layers.hint("stable prefer", PolicyHintState::Stable, PolicyActionKind::Prefer, 0.8f, {"b"});
  layers.hint("candidate verify", PolicyHintState::Candidate, PolicyActionKind::VerifyFirst, 0.5f, {"b", "b"});
  layers.hint("suppressed", PolicyHintState::Suppressed, PolicyActionKind::Prefer, 1, {"b"});
  layers.hint("negative strength", PolicyHintState::Stable, PolicyActionKind::Avoid, -1, {"b"});
  layers.pattern("both sides", CausalPatternState::Stable, {"b"}, {"b", "other"});
  layers.pattern("rejected", CausalPatternState::Rejected, {"b"}, {}).counterevidence = 0;
  layers.pattern("invalidated", CausalPatternState::Invalidated, {"b"}, {});
  layers.pattern("unknown belief", CausalPatternState::Candidate, {"nobody"}, {});

  const FeedbackAuditReport report = layers.feed_back();

  struct Entry {
    std::string belief_id, source_id, reason;
    float confidence, volatility;
  };
  const std::vector<Entry> expected = {
      {"b", "candidate verify", "candidate:verifyfirst", 0.6f * 0.5f * -0.06f, 0.005f},
      {"b", "candidate verify", "candidate:verifyfirst", 0.6f * 0.5f * -0.06f, 0.005f},
      {"b", "negative strength", "stable:avoid", 0, 0},
      {"b", "stable prefer", "stable:prefer", 0.04f, -0.004f},
      {"b", "both sides", "stable_pattern", 0.015f, -0.01f},
      {"b", "rejected", "rejected_pattern:counterevidence=0", -0.02f, 0.03f},
      {"other", "both sides", "stable_pattern", 0.015f, -0.01f},
  };
  ASSERT_EQ(report.entries.size(), expected.size());
  float sum = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    const FeedbackAuditEntry& entry = report.entries[i];
    EXPECT_EQ(std::tie(entry.belief_id, entry.source_id, entry.reason),
              std::tie(expected[i].belief_id, expected[i].source_id, expected[i].reason));
    EXPECT_FLOAT_EQ(entry.delta_requested, expected[i].confidence) << i;
    if (entry.belief_id == "b") sum += entry.delta_requested;
  }
  EXPECT_FLOAT_EQ(layers.beliefs.beliefs.at("b").confidence, 0.5f + sum);
  EXPECT_FLOAT_EQ(layers.beliefs.beliefs.at("b").score, (0.5f + sum) * 2);
  EXPECT_EQ(layers.beliefs.beliefs.at("b").last_updated, 7.5);
  EXPECT_EQ(report.entries[0].source_kind, "policy");
  EXPECT_EQ(report.entries[4].source_kind, "causal");
  EXPECT_EQ(std::tuple(report.beliefs_touched, report.beliefs_boosted, report.beliefs_dampened),
            std::tuple(2u, 1u, 1u));
}

TEST(BeliefFeedback, TheChangeOfOneCycleIsBoundedAndShared) {
  Layers layers;
  layers.believe("pushed", 0.5f);
  layers.believe("floored", 0.05f, 1.0f);
  layers.believe("steadied", 0.05f, 0.5f);
  for (int i = 0; i < 10; ++i) {
    layers.hint(fmt::format("prefer {}", i), PolicyHintState::Stable, PolicyActionKind::Prefer, 1, {"pushed"});
  }
  layers.hint("avoid", PolicyHintState::Stable, PolicyActionKind::Avoid, 1, {"floored", "steadied"});

  const FeedbackAuditReport report = layers.feed_back();

  EXPECT_FLOAT_EQ(layers.beliefs.beliefs.at("pushed").confidence, 0.58f);
  EXPECT_FLOAT_EQ(layers.beliefs.beliefs.at("pushed").volatility, 0.45f);
  EXPECT_FLOAT_EQ(layers.beliefs.beliefs.at("steadied").volatility, 0.51f);
  EXPECT_EQ(layers.beliefs.beliefs.at("floored").last_updated, 0);  // Nothing could change, so nothing did.
  ASSERT_EQ(report.entries.size(), 11u);
  for (const FeedbackAuditEntry& entry : report.entries) {
    if (entry.belief_id != "pushed") continue;
    EXPECT_NEAR(entry.delta_applied, 0.008f, 1e-6f);
    EXPECT_NEAR(entry.volatility_delta_applied, -0.005f, 1e-6f);
  }
  EXPECT_EQ(report.entries.back().belief_id, "steadied");
  // The volatility rose while the confidence stayed at its floor: that counts as dampened.
  EXPECT_EQ(std::tuple(report.beliefs_touched, report.beliefs_boosted, report.beliefs_dampened),
            std::tuple(2u, 1u, 1u));
  EXPECT_NEAR(report.net_confidence_delta, 0.08f, 1e-6f);
  EXPECT_NEAR(report.net_volatility_delta, -0.05f + 0.01f, 1e-6f);
}

}  // namespace
}  // namespace vesk
