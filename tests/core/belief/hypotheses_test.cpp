#include "belief/hypotheses.h"

#include <gtest/gtest.h>

#include "base/hash.h"
#include "base/time.h"

namespace vesk {
namespace {

using namespace std::string_literals;

constexpr double kNow = 1e9;

Record evidence(std::string id, float confidence, uint32_t support, uint32_t conflict, double idle_days = 0) {
  Record record;
  record.id = std::move(id);
  record.confidence = confidence;
  record.support_mass = support;
  record.conflict_mass = conflict;
  record.last_activated = kNow - idle_days * kSecondsPerDay;
  return record;
}

TEST(Hypotheses, SplitAClaimAndScoreEachSide) {
  const Record outweighed = evidence("c", 0.9f, 0, 1, 7);
  const Record first = evidence("b", 0.8f, 2, 0, -1);
  const Record second = evidence("a", 0.6f, 1, 0, 30);
  const std::vector<Hypothesis> sides = build_hypotheses("belief", {&outweighed, &first, &second}, kNow);

  ASSERT_EQ(sides.size(), 2u);
  EXPECT_EQ(sides[0].id, derived_id("belief\0a\0b"s));
  EXPECT_EQ(sides[0].prototype_record_ids, (Strings{"b", "a"}));
  EXPECT_NEAR(sides[0].consistency, 0.9804, 1e-4);
  EXPECT_NEAR(sides[0].score, 1.6377, 1e-4);
  EXPECT_NEAR(sides[1].recency, 0.6065, 1e-4);
  EXPECT_NEAR(sides[1].score, 0.3033, 1e-4);
}

TEST(Hypotheses, AContradictionConflictsWhateverItsSupportAndScoresNoLessThanZero) {
  const Record tied = evidence("a", 0.9f, 1, 1);
  Record contradiction = evidence("b", 0.1f, 9, 8);
  contradiction.semantic_type = "contradiction";
  const std::vector<Hypothesis> sides = build_hypotheses("belief", {&contradiction, &tied}, kNow);

  ASSERT_EQ(sides.size(), 2u);
  EXPECT_EQ(sides[1].prototype_record_ids, Strings{"b"});
  EXPECT_EQ(sides[1].score, 0);
}

TEST(Hypotheses, AWinnerNeedsAClearRatioOrMargin) {
  const struct {
    float supporting, conflicting;
    std::optional<std::string> winner;
    float stability;
  } cases[] = {{0.5f, 0.45f, {}, 0}, {0, 0, {}, 0}, {2.0f, 1.8f, "for", 4}, {0.01f, 0.02f, "against", 1}};

  for (const auto& [supporting, conflicting, winner, stability] : cases) {
    Belief belief;
    belief.winner_id = "for";
    belief.stability = 3;
    resolve_belief(belief, {{"for", "", {}, supporting, 0.9f, 1, 2}, {"against", "", {}, conflicting, 0.5f, 3, 4}},
                   kNow);

    EXPECT_EQ(belief.state, winner ? BeliefState::Resolved : BeliefState::Unresolved);
    EXPECT_EQ(std::tie(belief.winner_id, belief.stability), std::tie(winner, stability));
    EXPECT_EQ(belief.score, std::max(supporting, conflicting));
    EXPECT_EQ(belief.confidence, winner == "against" ? 0.5f : 0.9f);
    EXPECT_EQ(std::pair(belief.support_mass, belief.conflict_mass), std::pair(4.0f, 6.0f));
  }
}

}  // namespace
}  // namespace vesk
