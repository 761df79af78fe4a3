#include "belief/update.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace vesk {
namespace {

using enum WorldVerdict;

// One group, "g", whose records are named by one letter each.
class BeliefUpdate : public ::testing::Test {
 protected:
  // "ab c" is a claim of the records a and b, and one of c.
  BeliefPhaseReport update(std::string_view claims) {
    ClaimsByGroup groups;
    for (const std::string_view letters : split_whitespace(claims)) {
      RecordGroup& claim = groups["g"].emplace_back();
      for (const char letter : letters) {
        Record& record = records_[{letter}];
        record.id = {letter};
        claim.push_back(&record);
      }
    }
    return update_beliefs(layer_, std::move(groups), 0);
  }

  Belief& belief_of(const std::string& id) {
    return layer_.beliefs.at(layer_.hypotheses.at(layer_.record_index.at(id)).belief_id);
  }

  SortedMap<Record> records_;
  BeliefEngine layer_;
};

TEST_F(BeliefUpdate, ABeliefIsBornHoldsIsRevisedLingersAndGoes) {
  EXPECT_EQ(update("ab").beliefs_created, 1u);
  const std::string id = belief_of("a").id;
  EXPECT_EQ(update("ab").revisions, 0u);
  EXPECT_EQ(belief_of("a").stability, 2);

  const BeliefPhaseReport revised = update("bc");
  EXPECT_EQ(std::tuple(revised.revisions, revised.resolved, revised.total_hypotheses), std::tuple(1u, 1u, 1u));
  EXPECT_EQ(revised.churn_rate, 1);
  EXPECT_EQ(belief_of("c").id, id);
  EXPECT_FALSE(layer_.record_index.contains("a"));

  const BeliefEngine before = layer_;
  EXPECT_EQ(update("b").resolved, 0u);
  EXPECT_EQ(layer_, before);

  EXPECT_EQ(update("").beliefs_pruned, 1u);
  EXPECT_EQ(layer_, BeliefEngine{});
}

TEST_F(BeliefUpdate, AClaimKeepsItsBeliefWhileOthersComeAndGo) {
  update("ab cd ef");
  belief_of("a").world_verdict = Refuted;
  const Belief kept = belief_of("e");

  const BeliefPhaseReport report = update("xy efg cd");
  EXPECT_EQ(std::pair(report.beliefs_created, report.beliefs_pruned), std::pair(uint64_t{1}, uint64_t{1}));
  EXPECT_EQ(std::tie(belief_of("g").id, belief_of("g").key), std::tie(kept.id, kept.key));
  EXPECT_EQ(belief_of("x").key, "g#3");
  EXPECT_EQ(belief_of("x").world_verdict, EvidenceDebt);

  update("uv xy efg cd");
  EXPECT_EQ(belief_of("u").key, "g#0");
}

TEST_F(BeliefUpdate, OfTheHalvesOfAClaimOneKeepsItsNumber) {
  for (const auto& [halves, keeper] : {std::pair("axyz bcd", "b"), {"ab cdx", "c"}, {"bc da", "a"}}) {
    layer_ = {};
    update("abcd q");
    update(halves);
    EXPECT_EQ(belief_of(keeper).key, "g#0") << halves;
    EXPECT_EQ(layer_.beliefs.size(), 2u);
  }
}

TEST_F(BeliefUpdate, AVerdictOutlivesTheSplitAndTheMergeOfItsGroup) {
  update("ab");
  belief_of("a").world_verdict = Confirmed;
  update("ab cd");
  EXPECT_EQ(belief_of("a").world_verdict, Confirmed);
  EXPECT_EQ(belief_of("c").world_verdict, EvidenceDebt);

  for (const auto& [first, second] : {std::pair(Confirmed, Refuted), {Refuted, Confirmed}, {Refuted, EvidenceDebt}}) {
    update("ab cd");
    belief_of("a").world_verdict = first;
    belief_of("c").world_verdict = second;
    update("abcd");
    EXPECT_EQ(belief_of("a").world_verdict, Refuted);
  }
}

}  // namespace
}  // namespace vesk
