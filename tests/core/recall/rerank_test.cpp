#include "recall/rerank.h"

#include <gtest/gtest.h>

#include "support/scratch_table.h"

namespace vesk {
namespace {

using testing::make_record;

constexpr RerankModes kAllLimited{BeliefRerankMode::Limited, ConceptSurfaceMode::Limited, RerankMode::Limited,
                                  RerankMode::Limited};

// Hits named by single letters, scored 1.0, 0.99, 0.98 and so on.
RecallHits hits_of(std::string_view ids) {
  RecallHits hits;
  float score = 1.0f;
  for (const char id : ids) {
    hits.push_back({score, make_record(std::string(1, id), "...")});
    score -= 0.01f;
  }
  return hits;
}

std::string order_of(const RecallHits& hits) {
  std::string order;
  for (const RecallHit& hit : hits) order += hit.record.id;
  return order;
}

// Each record belongs to a belief of its own, in the state given.
BeliefEngine beliefs_of(const std::vector<std::pair<std::string, BeliefState>>& states) {
  BeliefEngine layer;
  for (const auto& [record_id, state] : states) {
    Belief belief;
    belief.id = "b-" + record_id;
    belief.state = state;
    Hypothesis hypothesis;
    hypothesis.id = "h-" + record_id;
    hypothesis.belief_id = belief.id;
    layer.beliefs.emplace(belief.id, belief);
    layer.hypotheses.emplace(hypothesis.id, hypothesis);
    layer.record_index.emplace(record_id, hypothesis.id);
  }
  return layer;
}

struct Layers {
  BeliefEngine beliefs;
  RerankFactors concepts;
  RerankFactors causal;
  RerankFactors policies;

  RecallHits rerank(std::string_view ids, uint64_t top_k = 10, RerankModes modes = kAllLimited) const {
    RecallHits hits = hits_of(ids);
    rerank_hits(hits, top_k, {beliefs, concepts, causal, policies, modes});
    return hits;
  }
};

TEST(Rerank, ABeliefMovesAHitUpByAtMostTwoRanks) {
  Layers layers;
  layers.beliefs = beliefs_of({{"A", BeliefState::Unresolved},
                               {"B", BeliefState::Unresolved},
                               {"C", BeliefState::Unresolved},
                               {"D", BeliefState::Unresolved},
                               {"E", BeliefState::Resolved}});
  RecallHits hits = {{1.0f, make_record("A", "")},
                     {0.99f, make_record("B", "")},
                     {0.98f, make_record("C", "")},
                     {0.97f, make_record("D", "")},
                     {0.96f, make_record("E", "")}};
  rerank_hits(hits, 5, {layers.beliefs, layers.concepts, layers.causal, layers.policies, kAllLimited});

  EXPECT_EQ(order_of(hits), "ABECD");
  EXPECT_FLOAT_EQ(hits[2].score, 1.008f);
  EXPECT_FLOAT_EQ(hits[0].score, 0.97f);
}

TEST(Rerank, OnlyShortAnswersToSmallRequestsAreReranked) {
  Layers layers;
  layers.policies = {{"C", 1.02f}};
  EXPECT_EQ(order_of(layers.rerank("ABCD", 20)), "ACBD");  // C's 0.98 becomes 0.9996.
  EXPECT_EQ(order_of(layers.rerank("ABCD", 21)), "ABCD");
  EXPECT_EQ(order_of(layers.rerank("ABC", 3)), "ABC");
  EXPECT_FLOAT_EQ(layers.rerank("ABC", 3)[2].score, 0.98f);
}

TEST(Rerank, EachLayerActsOnlyInItsMode) {
  Layers layers;
  layers.beliefs = beliefs_of({{"D", BeliefState::Resolved}});
  layers.concepts = {{"D", 1.04f}};
  layers.causal = {{"D", 1.03f}};
  layers.policies = {{"D", 1.02f}};
  constexpr RerankModes kOff{BeliefRerankMode::Off, ConceptSurfaceMode::Off, RerankMode::Off, RerankMode::Off};
  const auto score_of_d = [&](RerankModes modes) {
    const RecallHits hits = layers.rerank("ABCD", 10, modes);
    return std::ranges::find(hits, "D", [](const RecallHit& hit) { return hit.record.id; })->score;
  };
  struct Case {
    RerankModes modes;
    float factor;
  };
  for (const Case& each : std::vector<Case>{
           {kOff, 1.0f},
           {{BeliefRerankMode::Shadow, ConceptSurfaceMode::Inspect, RerankMode::Off, RerankMode::Off}, 1.0f},
           {{BeliefRerankMode::Limited, ConceptSurfaceMode::Off, RerankMode::Off, RerankMode::Off}, 1.05f},
           {{BeliefRerankMode::Off, ConceptSurfaceMode::Limited, RerankMode::Off, RerankMode::Off}, 1.04f},
           {{BeliefRerankMode::Off, ConceptSurfaceMode::Off, RerankMode::Limited, RerankMode::Off}, 1.03f},
           {{BeliefRerankMode::Off, ConceptSurfaceMode::Off, RerankMode::Off, RerankMode::Limited}, 1.02f},
           {kAllLimited, 1.05f * 1.04f * 1.03f * 1.02f},
       }) {
    EXPECT_FLOAT_EQ(score_of_d(each.modes), 0.97f * each.factor);
  }
}

TEST(Rerank, BeliefsOfNoSayKeepTheOrderAndEqualScoresKeepTheirPlaces) {
  Layers layers;
  layers.beliefs = beliefs_of({{"A", BeliefState::Empty}, {"B", BeliefState::Empty}});
  const RecallHits kept = layers.rerank("ABCD");
  EXPECT_EQ(order_of(kept), "ABCD");
  EXPECT_FLOAT_EQ(kept[1].score, 0.99f);

  // B rises to exactly A's score, and stays behind it.
  RecallHits tied = {{1.0f, make_record("A", "")},
                     {0.5f, make_record("B", "")},
                     {0.4f, make_record("C", "")},
                     {0.3f, make_record("D", "")}};
  layers.beliefs = {};
  const RerankFactors doubles = {{"B", 2.0f}};
  rerank_hits(tied, 4, {layers.beliefs, layers.concepts, layers.causal, doubles, kAllLimited});
  EXPECT_EQ(order_of(tied), "ABCD");
  EXPECT_FLOAT_EQ(tied[1].score, 0.51f);
}

TEST(Rerank, TheFactorsOfEachLayer) {
  ConceptEngine concepts;
  const auto add_concept = [&](std::string id, ConceptState state, float abstraction, Strings record_ids) {
    ConceptCandidate& added = concepts.concepts[id];
    added.id = id;
    added.state = state;
    added.abstraction_score = abstraction;
    added.record_ids = std::move(record_ids);
  };
  add_concept("c1", ConceptState::Candidate, 0.7f, {"edge", "both"});
  add_concept("c2", ConceptState::Candidate, 0.69f, {"below"});
  add_concept("c3", ConceptState::Stable, 0.1f, {"both"});
  add_concept("c4", ConceptState::Rejected, 0.9f, {"rejected"});
  EXPECT_EQ(concept_factors(concepts), (RerankFactors{{"edge", 1.02f}, {"both", 1.04f}}));

  CausalEngine causal;
  const auto add_pattern = [&](std::string id, CausalPatternState state, Strings causes, Strings effects) {
    CausalPattern& added = causal.patterns[id];
    added.id = id;
    added.state = state;
    added.cause_record_ids = std::move(causes);
    added.effect_record_ids = std::move(effects);
  };
  add_pattern("p1", CausalPatternState::Candidate, {"x"}, {"y"});
  EXPECT_TRUE(causal_factors(causal).empty());
  add_pattern("p2", CausalPatternState::Stable, {"cause"}, {"both"});
  add_pattern("p3", CausalPatternState::Stable, {"both"}, {"effect"});
  EXPECT_EQ(causal_factors(causal), (RerankFactors{{"cause", 1.01f}, {"both", 1.03f}, {"effect", 1.03f}}));

  PolicyEngine policies;
  const auto add_hint = [&](std::string id, PolicyHintState state, PolicyActionKind kind, float strength,
                            Strings records) {
    PolicyHint& added = policies.hints[id];
    added.id = id;
    added.state = state;
    added.action_kind = kind;
    added.policy_strength = strength;
    added.supporting_record_ids = std::move(records);
  };
  add_hint("h1", PolicyHintState::Stable, PolicyActionKind::Avoid, 0, {"avoided", "mixed"});
  add_hint("h2", PolicyHintState::Stable, PolicyActionKind::Prefer, 0, {"mixed", "preferred"});
  add_hint("h3", PolicyHintState::Candidate, PolicyActionKind::Avoid, 0.9f, {"candidate"});
  add_hint("h4", PolicyHintState::Candidate, PolicyActionKind::Recommend, 0.7f, {"strong"});
  add_hint("h5", PolicyHintState::Candidate, PolicyActionKind::Recommend, 0.69f, {"weak"});
  add_hint("h6", PolicyHintState::Stable, PolicyActionKind::Warn, 0, {"warned"});
  add_hint("h7", PolicyHintState::Suppressed, PolicyActionKind::Prefer, 1, {"suppressed"});
  EXPECT_EQ(policy_factors(policies),
            (RerankFactors{{"avoided", 0.99f}, {"mixed", 1.02f}, {"preferred", 1.02f}, {"strong", 1.01f}}));
}

}  // namespace
}  // namespace vesk
