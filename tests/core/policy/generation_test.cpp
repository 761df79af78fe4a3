#include "policy/generation.h"

#include <gtest/gtest.h>

#include "base/hash.h"
#include "support/corpus.h"

namespace vesk {
namespace {

using enum PolicyHintState;

struct PolicyGeneration : ::testing::Test, testing::Corpus {
  CausalEngine causal;
  ConceptEngine concepts;
  PolicyEngine layer;

  PolicyGeneration() {
    believe("X");
    add("cause", 0, {"deploy"}).content = "ship it";
  }

  // A stable pattern from belief X to a record with this content. The record has the pattern's id.
  CausalPattern& seed(const std::string& id, std::string outcome, float strength = 0.8f) {
    add(id).content = std::move(outcome);
    return causal.patterns[id] = {.id = id,
                                  .key = id,
                                  .namespace_name = "default",
                                  .cause_belief_ids = {"X"},
                                  .cause_record_ids = {"cause"},
                                  .effect_record_ids = {id},
                                  .support_count = 2,
                                  .unique_temporal_windows = 2,
                                  .temporal_consistency = 0.9f,
                                  .outcome_stability = 0.8f,
                                  .causal_strength = strength,
                                  .state = CausalPatternState::Stable};
  }

  PolicyPhaseReport generate() { return generate_policy_hints(layer, causal, concepts, beliefs, snapshot()); }

  // What a new generation makes of this pattern.
  std::optional<PolicyHint> hint_of(const std::string& pattern_id) {
    generate();
    for (const auto& [id, hint] : layer.hints) {
      if (hint.trigger_causal_ids == Strings{pattern_id}) return hint;
    }
    return std::nullopt;
  }
};

TEST_F(PolicyGeneration, OutcomeAndStrengthChooseTheAdvice) {
  const struct {
    const char* outcome;
    float strength;
    std::string word;
    float risk;
    const char* text;
  } kCases[] = {
      {"an Improvement", 0.75f, "prefer", 0,
       "Prefer: 'ship it' in domain [deploy] has consistently led to positive outcomes."},
      {"fixed, despite review noise; stable", 0.7499f, "recommend", 0,
       "Recommend: 'ship it' in domain [deploy] has shown positive signals."},
      {"a failure", 0.75f, "avoid", 0.6f,
       "Avoid: 'ship it' in domain [deploy] has been associated with negative outcomes."},
      {"a bug and a RIS\u212a", 0.5f, "verify", 0.4f,
       "Verify first: 'ship it' in domain [deploy] has shown risk signals — check before proceeding."},
      {"one bug", 1, "warn", 0.3f,
       "Warning: 'ship it' in domain [deploy] has a strong causal pattern but unclear polarity."},
  };
  for (const auto& each : kCases) {
    seed("p", each.outcome, each.strength);
    const PolicyHint hint = hint_of("p").value();
    EXPECT_EQ(hint.key, "default:" + each.word + ":p");
    EXPECT_EQ(hint.recommendation, each.text);
    EXPECT_FLOAT_EQ(hint.risk_score, each.risk);
    EXPECT_FLOAT_EQ(hint.policy_strength, 0.35f * each.strength + 0.2f + 0.144f + 0.18f);
    EXPECT_EQ(layer.key_index, (StringMap{{hint.key, "p-" + derived_id(hint.key)}}));
  }
}

TEST_F(PolicyGeneration, OnlyStrongPatternsWithASettledCauseOrATrustedLinkAreSeeds) {
  seed("strong", "", 0.65f).state = CausalPatternState::Candidate;
  seed("weak", "", 0.6499f).state = CausalPatternState::Candidate;
  seed("invalidated", "").state = CausalPatternState::Invalidated;
  seed("one day", "").unique_temporal_windows = 1;
  seed("unsettled", "").cause_belief_ids = {"gone", "U"};
  believe("U").state = BeliefState::Unresolved;
  EXPECT_EQ(generate().seeds_found, 1u);
  EXPECT_TRUE(hint_of("strong"));

  causal.evidence_mode = CausalEvidenceMode::ExplicitTrusted;
  EXPECT_EQ(generate().seeds_found, 1u);
  for (auto& [id, pattern] : causal.patterns) pattern.explicit_support_count = 1;
  EXPECT_EQ(generate().seeds_found, 4u);
  EXPECT_FALSE(hint_of("invalidated"));
}

TEST_F(PolicyGeneration, DeclaredEffectsThatContradictEachOtherGiveNoAdvice) {
  causal.evidence_mode = CausalEvidenceMode::ExplicitTrusted;
  CausalPattern& pattern = seed("p", "improvement and failure");
  pattern.effect_record_signature_variants = 2;
  pattern.explicit_support_count = 1;
  EXPECT_EQ(hint_of("p").value().action_kind, PolicyActionKind::Warn);

  pattern.explicit_support_count = 2;
  const PolicyPhaseReport report = generate();
  EXPECT_EQ(std::tuple(report.seeds_found, report.hints_found, report.avg_policy_strength), std::tuple(1u, 0u, 0.0f));
  EXPECT_TRUE(layer.hints.empty());
}

TEST_F(PolicyGeneration, AHintNamesWhatStandsBehindIt) {
  CausalPattern& pattern = seed("p", "");
  pattern.cause_record_ids = {"long", "cause"};
  pattern.effect_record_ids = {"cause", "p"};
  pattern.effect_belief_ids = {"Y"};
  add("long", 0, {"web", "deploy", "api"}).content = std::string(79, 'a') + "éé";
  believe("Y").confidence = 0.4f;
  concepts.concepts["both"] = {.belief_ids = {"X", "Y"}, .state = ConceptState::Stable};
  concepts.concepts["unproven"] = {.belief_ids = {"X"}, .state = ConceptState::Candidate};

  const PolicyHint hint = hint_of("p").value();
  EXPECT_TRUE(hint.recommendation.starts_with("Warning: '" + std::string(79, 'a') + "é...' in domain [deploy/api]"));
  EXPECT_EQ(hint.supporting_record_ids, (Strings{"long", "cause", "p"}));
  EXPECT_EQ(hint.trigger_belief_ids, (Strings{"X", "Y"}));
  EXPECT_EQ(hint.trigger_concept_ids, Strings{"both"});
  EXPECT_FLOAT_EQ(hint.confidence, 0.6f);

  for (auto& [id, belief] : beliefs.beliefs) belief.confidence = 0;
  EXPECT_FLOAT_EQ(hint_of("p").value().confidence, 0.9f);

  records.clear();
  EXPECT_FLOAT_EQ(hint_of("p").value().confidence, 0.5f);
  EXPECT_TRUE(hint_of("p").value().recommendation.starts_with("Warning: 'this action' in domain []"));
}

TEST_F(PolicyGeneration, AHintIsSuppressedByAnyStrongerOpponentOverTheSameCause) {
  add("other cause", 0, {"deploy"});
  seed("best", "improvement", 1.0f);
  seed("opposed", "failure", 0.9f);
  seed("beaten by the suppressed", "improvement", 0.8f);
  seed("other namespace", "failure", 0.6f).namespace_name = "ops";
  CausalPattern& unopposed = seed("unopposed", "failure", 0.7f);
  unopposed.cause_record_ids = {"other cause"};
  unopposed.temporal_consistency = 0;

  EXPECT_EQ(hint_of("best").value().state, Stable);
  EXPECT_EQ(hint_of("opposed").value().state, Suppressed);
  EXPECT_EQ(hint_of("beaten by the suppressed").value().state, Suppressed);
  EXPECT_EQ(hint_of("other namespace").value().state, Candidate);
  EXPECT_EQ(hint_of("unopposed").value().state, Rejected);
  const PolicyPhaseReport report = generate();
  EXPECT_EQ(std::tuple(report.stable_hints, report.suppressed_hints, report.rejected_hints), std::tuple(1u, 2u, 1u));

  causal.patterns.clear();
  seed("for", "improvement");
  seed("equally against", "failure");
  EXPECT_EQ(generate().suppressed_hints, 1u);
}

}  // namespace
}  // namespace vesk
