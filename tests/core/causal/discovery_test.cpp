#include "causal/discovery.h"

#include <gtest/gtest.h>

#include "base/hash.h"
#include "causal/gates.h"
#include "support/corpus.h"

namespace vesk {
namespace {

using enum CausalPatternState;
using enum CausalEvidenceMode;

struct CausalDiscovery : ::testing::Test, testing::Corpus {
  CausalEngine layer;

  CausalPhaseReport discover() { return discover_causal_patterns(layer, beliefs, snapshot()); }
  CausalPhaseReport rediscover(CausalEvidenceMode mode) {
    layer.evidence_mode = mode;
    layer.last_corpus_fingerprint = 0;
    return discover();
  }
  CausalPattern& pattern(const std::string& sides) { return layer.patterns.at(layer.key_index.at("default:" + sides)); }

  // Beliefs X and Y, whose records take turns.
  void alternate(double step) {
    add("x1", 0);
    add("y1", step, {"deploy-success"});
    add("x2", 2 * step);
    add("y2", 3 * step, {"Deploy-Success"});
    believe("X", {"x1", "x2"});
    believe("Y", {"y1", "y2"});
  }
};

TEST_F(CausalDiscovery, OneDeclaredLinkIsEnoughOnlyWhenTrusted) {
  add("a", 0);
  add("b", 60).caused_by_id = "a";
  believe("undecided", {"a"}).state = BeliefState::Unresolved;

  EXPECT_EQ(discover().patterns_blocked_by_evidence_gates, 1u);
  const CausalPattern strict = pattern("orphan:a→orphan:b");
  EXPECT_EQ(strict.id, "ca-" + derived_id(strict.key));
  EXPECT_EQ(strict.state, Rejected);
  EXPECT_FLOAT_EQ(strict.causal_strength, 0.12f);
  EXPECT_TRUE(strict.cause_belief_ids.empty());

  rediscover(ExplicitTrusted);
  EXPECT_EQ(pattern("orphan:a→orphan:b").state, Candidate);
  EXPECT_NEAR(pattern("orphan:a→orphan:b").causal_strength, 0.5742, 1e-4);

  records["a"].created_at += 100;
  discover();
  EXPECT_FLOAT_EQ(pattern("orphan:a→orphan:b").temporal_consistency, 0.6f);
}

TEST_F(CausalDiscovery, SuccessionsBetweenBeliefsMergeAndMustRepeat) {
  alternate(60);
  const CausalPhaseReport report = discover();
  EXPECT_EQ(std::tuple(report.edges_found, report.candidates_found, report.rejected_count), std::tuple(6u, 2u, 2u));
  EXPECT_EQ(report.patterns_meeting_support_gate, 1u);
  EXPECT_EQ(report.patterns_meeting_repeated_window_gate, 0u);
  EXPECT_EQ(report.patterns_meeting_counterfactual_gate, 2u);
  EXPECT_NEAR(report.avg_causal_strength, (0.7033 + 0.24) / 2, 1e-4);

  const CausalPattern found = pattern("X→Y");
  EXPECT_EQ(std::tuple(found.cause_belief_ids, found.effect_belief_ids), std::tuple(Strings{"X"}, Strings{"Y"}));
  EXPECT_EQ(found.cause_record_ids, (Strings{"x1", "x2"}));
  EXPECT_EQ(found.effect_record_ids, (Strings{"y1", "y2"}));
  EXPECT_EQ(
      std::tuple(found.temporal_support_count, found.unique_temporal_windows, found.effect_record_signature_variants),
      std::tuple(3u, 1u, 1u));
  EXPECT_FLOAT_EQ(found.transition_lift, 0.6f);
  EXPECT_FLOAT_EQ(found.temporal_consistency, 0.75f);

  rediscover(TemporalClusterRecovery);
  EXPECT_EQ(pattern("X→Y").state, Candidate);

  // Over two days, and rarer in a larger namespace.
  alternate(40'000);
  for (const char* id : {"old1", "old2", "old3"}) add(id, -1e7);
  records["y1"].strength = 0.5f;
  EXPECT_EQ(rediscover(StrictRepeatedWindows).stable_count, 1u);
  EXPECT_NEAR(pattern("X→Y").outcome_stability, 0.6667, 1e-4);
}

TEST_F(CausalDiscovery, OtherDeclaredEffectsOfACauseCountAgainstIt) {
  add("cause");
  for (const char* id : {"a1", "a2", "b1", "b2", "b3"}) add(id).caused_by_id = "cause";
  add("merely later", 60);
  believe("A", {"a1", "a2"});
  believe("B", {"b1", "b2", "b3"});

  EXPECT_EQ(discover().patterns_blocked_by_counterfactual_gate, 2u);
  const CausalPattern& found = pattern("orphan:cause→A");
  EXPECT_EQ(std::tuple(found.counterevidence, found.explicit_support_total_for_cause,
                       found.explicit_effect_variants_for_cause),
            std::tuple(3u, 5u, 2u));
  EXPECT_EQ(pattern("orphan:cause→orphan:merely later").counterevidence, 5u);
}

TEST_F(CausalDiscovery, OutcomeKeywordsMatchAsSubstrings) {
  add("a", 0);
  Record& effect = add("b", 1, {"Rollback-Failed", "fixed-regression"});
  effect.content = "Rollback after failure, rollback REVIEWED as unstable";
  effect.semantic_type = "contradiction";
  discover();
  EXPECT_EQ(pattern("orphan:a→orphan:b").negative_effect_signals, 2u + 4u + 2u);
  EXPECT_EQ(pattern("orphan:a→orphan:b").positive_effect_signals, 1u + 1u);
}

TEST_F(CausalDiscovery, UnchangedRecordsAreSkipped) {
  alternate(60);
  const CausalPhaseReport full = discover();
  layer.evidence_mode = TemporalClusterRecovery;
  records["x1"].content = "something else";

  const CausalPhaseReport again = discover();
  EXPECT_TRUE(again.skipped);
  EXPECT_EQ(std::tuple(again.edges_found, again.temporal_edges_found, again.candidates_found, again.rejected_count),
            std::tuple(6u, 6u, 2u, 2u));
  EXPECT_FLOAT_EQ(again.avg_causal_strength, full.avg_causal_strength);
  EXPECT_EQ(again.temporal_pairs_considered + again.patterns_meeting_support_gate, 0u);

  add("new", -1e7);
  EXPECT_FALSE(discover().skipped);
  EXPECT_NE(pattern("X→Y").state, Rejected);
}

TEST_F(CausalDiscovery, AnInvalidatedPatternOutlivesEveryRebuild) {
  alternate(60);
  discover();
  pattern("X→Y").state = Invalidated;
  pattern("X→Y").invalidation_reason = "wrong";
  pattern("X→Y").invalidated_at = 5.0;

  records.erase("x2");
  const CausalPhaseReport report = discover();
  EXPECT_EQ(std::tuple(report.candidates_found, report.rejected_count), std::tuple(1u, 0u));
  const CausalPattern rebuilt = pattern("X→Y");
  EXPECT_EQ(std::tuple(rebuilt.state, rebuilt.invalidation_reason, rebuilt.invalidated_at),
            std::tuple(Invalidated, "wrong", 5.0));
  EXPECT_EQ(std::tuple(rebuilt.support_count, rebuilt.causal_strength), std::tuple(2u, 0.0f));

  records.erase("y1");
  records.erase("y2");
  const CausalPhaseReport without_edges = discover();
  EXPECT_EQ(without_edges.candidates_found + without_edges.temporal_namespaces_scanned, 0u);
  EXPECT_EQ(std::tuple(layer.patterns.size(), layer.key_index.size()), std::tuple(1u, 1u));
  EXPECT_EQ(pattern("X→Y").support_count, 2u);
  EXPECT_EQ(discover().candidates_found, 1u);
}

TEST(CausalGates, FollowTheEvidenceMode) {
  const struct {
    const char* what;
    CausalEvidenceMode mode;
    uint64_t declared, temporal, windows, signatures, positive, negative, against, effects;
    bool passes;
  } kCases[] = {
      {"one link and one day", StrictRepeatedWindows, 1, 1, 1, 1, 0, 0, 0, 1, false},
      {"two days", StrictRepeatedWindows, 0, 2, 2, 2, 0, 0, 0, 0, true},
      {"two links", StrictRepeatedWindows, 2, 0, 0, 1, 0, 0, 0, 1, true},
      {"two links to unlike effects", StrictRepeatedWindows, 2, 0, 0, 2, 0, 0, 0, 1, false},
      {"as much against as for", StrictRepeatedWindows, 0, 2, 2, 1, 0, 0, 2, 1, true},
      {"more against than for", StrictRepeatedWindows, 0, 2, 2, 1, 0, 0, 3, 1, false},
      {"seven links of ten", StrictRepeatedWindows, 7, 0, 0, 1, 0, 0, 3, 2, false},
      {"eight links of ten", StrictRepeatedWindows, 8, 0, 0, 2, 2, 1, 2, 2, true},
      {"eight of ten, mixed", StrictRepeatedWindows, 8, 0, 0, 2, 2, 2, 2, 2, false},
      {"good cluster", TemporalClusterRecovery, 0, 3, 1, 1, 1, 0, 0, 0, true},
      {"neutral cluster", TemporalClusterRecovery, 0, 3, 1, 1, 0, 0, 0, 0, false},
      {"tainted cluster", TemporalClusterRecovery, 0, 3, 1, 1, 2, 1, 0, 0, false},
      {"varied cluster", TemporalClusterRecovery, 0, 3, 1, 2, 1, 0, 0, 0, false},
      {"trusted, leaning one way", ExplicitTrusted, 1, 0, 0, 3, 2, 0, 1, 2, true},
      {"trusted, leaning both ways", ExplicitTrusted, 1, 0, 0, 1, 2, 1, 0, 1, false},
      {"trusted, outweighed", ExplicitTrusted, 1, 0, 0, 1, 0, 0, 2, 3, false},
      {"nothing to trust", ExplicitTrusted, 0, 3, 1, 1, 1, 0, 0, 0, false},
  };
  for (const auto& each : kCases) {
    const CausalPattern pattern{.support_count = each.declared + each.temporal,
                                .explicit_support_count = each.declared,
                                .temporal_support_count = each.temporal,
                                .unique_temporal_windows = each.windows,
                                .effect_record_signature_variants = each.signatures,
                                .positive_effect_signals = each.positive,
                                .negative_effect_signals = each.negative,
                                .counterevidence = each.against,
                                .explicit_support_total_for_cause = each.declared + each.against,
                                .explicit_effect_variants_for_cause = each.effects};
    EXPECT_EQ(evaluate_gates(pattern, each.mode).all_met(), each.passes) << each.what;
  }
}

}  // namespace
}  // namespace vesk
