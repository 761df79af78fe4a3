#include "maintenance/reflection_jobs.h"

#include <gtest/gtest.h>

#include "support/scratch_table.h"

namespace vesk {
namespace {

struct Unease {
  BeliefState state;
  float volatility;
  float conflict_mass;
};

struct Contradictions {
  testing::ScratchTable table;
  BeliefEngine beliefs;

  void believe(const std::string& id, const Unease& unease) {
    Belief& belief = beliefs.beliefs[id];
    belief.id = id;
    belief.key = "ops:" + id;
    belief.state = unease.state;
    belief.volatility = unease.volatility;
    belief.conflict_mass = unease.conflict_mass;
    belief.stability = 3;
  }
  ReflectionSummary reflect() { return run_reflection_jobs(*table, beliefs, "scheduled-task", {}); }
};

TEST(ReflectionJobs, AContradictionIsRatedByItsVolatilityAndConflict) {
  using enum BeliefState;
  struct Case {
    Unease unease;
    std::string severity;  // Empty where no finding is made.
    float score;
  };
  const Case cases[] = {
      {{Unresolved, 0.45f, 0}, "high", 0.45f},
      {{Resolved, 0.1f, 1}, "high", 1.1f},
      {{Unresolved, 0.2f, 0}, "medium", 0.2f},
      {{Unresolved, 0.1f, 0}, "low", 0.1f},
      {{Resolved, 0.1f, 3}, "high", 1.6f},  // The conflict's share of the score is bounded.
      {{Resolved, 0.3f, 0}, "", 0},         // Volatile, but nothing contradicts it.
  };
  for (const Case& each : cases) {
    Contradictions memory;
    memory.believe("b", each.unease);
    const ReflectionSummary summary = memory.reflect();
    SCOPED_TRACE(each.severity + " " + std::to_string(each.score));

    if (each.severity.empty()) {
      EXPECT_TRUE(summary.findings.empty());
      EXPECT_EQ(summary.digest, "No significant reflection findings this cycle.");
      continue;
    }
    ASSERT_EQ(summary.findings.size(), 1u);
    const ReflectionFinding& finding = summary.findings[0];
    EXPECT_EQ(finding.kind, "unresolved_contradiction");
    EXPECT_EQ(finding.namespace_name, "ops");
    EXPECT_EQ(finding.title, "Unresolved contradiction corridor with 1 beliefs");
    EXPECT_EQ(finding.related_ids, Strings{"b"});
    EXPECT_EQ(finding.severity, each.severity);
    EXPECT_FLOAT_EQ(finding.score, each.score);
  }
}

TEST(ReflectionJobs, OnlyTheTwoBestOfTheFourMostVolatileClustersAreKept) {
  using enum BeliefState;
  Contradictions memory;
  memory.believe("torn", {Unresolved, 0.5f, 0});
  memory.believe("wobbly", {Resolved, 0.3f, 0});
  memory.believe("uneasy", {Unresolved, 0.25f, 0});
  memory.believe("heated", {Resolved, 0.1f, 2});
  // It would rank second, but it is only the fifth most volatile.
  memory.believe("calm but torn", {Resolved, 0.05f, 1.5f});

  const ReflectionSummary summary = memory.reflect();
  ASSERT_EQ(summary.findings.size(), 2u);
  EXPECT_EQ(summary.findings[0].related_ids, Strings{"heated"});
  EXPECT_EQ(summary.findings[0].detail, "Avg volatility 0.10, conflict mass 2.00, shared tags: none.");
  EXPECT_EQ(summary.findings[1].related_ids, Strings{"torn"});
  EXPECT_EQ(summary.report.contradiction_findings, 2u);
  EXPECT_EQ(summary.report.total_findings, 2u);
  EXPECT_EQ(summary.digest,
            "2 reflection finding(s): Unresolved contradiction corridor with 1 beliefs; Unresolved contradiction "
            "corridor with 1 beliefs");
}

}  // namespace
}  // namespace vesk
