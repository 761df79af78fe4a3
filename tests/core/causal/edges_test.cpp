#include "causal/edges.h"

#include <gtest/gtest.h>

#include "base/hash.h"
#include "support/corpus.h"

namespace vesk {
namespace {

constexpr double kWeek = 7 * 86400;

struct CausalEdges : ::testing::Test, testing::Corpus {
  CausalPhaseReport report;

  // "a=>b" for an explicit edge, "a->b" for a temporal one.
  Strings edges(TemporalBudgetMode budget = TemporalBudgetMode::ExhaustiveCapped) {
    report = {};
    const RecordSnapshot taken = snapshot();
    Strings shown;
    for (const CausalEdge& edge : collect_causal_edges(taken, budget, report)) {
      shown.push_back(edge.cause->id + (edge.is_explicit ? "=>" : "->") + edge.effect->id);
    }
    return shown;
  }

  void link(const std::string& a, const std::string& b, std::string_view type = "causal") {
    add_connection(records.at(a), b, type, 0.5f);
    add_connection(records.at(b), a, type, 0.5f);
  }

  void add_series(int count, double step) {
    for (int i = 0; i < count; ++i) add(std::to_string(records.size()), i * step);
  }
};

TEST_F(CausalEdges, FingerprintIsTheStoredFormat) {
  add("r2").created_at = 0;
  records["r2"].caused_by_id = "r1";
  add("r1").created_at = 1700000000.0;
  add_connection(records["r1"], "r3", "causal", 1);
  add_connection(records["r1"], "r2", "causal", 1);
  add_connection(records["r1"], "r4", "Causal", 1);
  EXPECT_EQ(corpus_fingerprint(snapshot()), xxh3("r1|default|4744917124793761792||r2,r3,\nr2|default|0|r1|\n"));
}

TEST_F(CausalEdges, SuccessionNeedsALaterRecordWithinAWeekInTheSameNamespace) {
  add("a", 0);
  add("b", 0);
  add("c", kWeek);
  add("d", kWeek + 1);
  add("elsewhere", 5).namespace_name = "other";
  records["elsewhere"].caused_by_id = "a";
  records["d"].caused_by_id = "gone";
  link("b", "elsewhere");
  link("a", "d", "causes");
  EXPECT_EQ(edges(), (Strings{"a->c", "b->c", "c->d"}));
  EXPECT_EQ(report.temporal_pairs_considered, 6u);
  EXPECT_EQ(report.temporal_namespaces_scanned, 2u);
}

TEST_F(CausalEdges, ADeclaredEdgeCountsOnceAndReplacesTheSuccession) {
  add("z", 0).caused_by_id = "x";  // A declared cause may be the younger record.
  add("y", 1).caused_by_id = "z";
  add("x", 2);
  link("y", "z");
  link("x", "y");
  EXPECT_EQ(edges(), (Strings{"x=>z", "z=>y", "y=>x", "z->x"}));
  EXPECT_EQ(std::tuple(report.edges_found, report.explicit_edges_found, report.temporal_edges_found),
            std::tuple(4u, 3u, 1u));
}

TEST_F(CausalEdges, ALinkBetweenEquallyOldRecordsGivesOneEdge) {
  add("a");
  add("b");
  link("a", "b");
  EXPECT_EQ(edges(), Strings{"a=>b"});
  records["a"].caused_by_id = "b";
  EXPECT_EQ(edges(), Strings{"b=>a"});
}

TEST_F(CausalEdges, TheNearbyBudgetCountsEverySuccessorItLeavesOut) {
  add_series(20, 60);
  EXPECT_EQ(edges().size(), 190u);
  EXPECT_EQ(report.temporal_pairs_skipped_by_budget, 0u);
  EXPECT_EQ(edges(TemporalBudgetMode::NearbySuccessors).size(), 184u);
  EXPECT_EQ(report.temporal_pairs_skipped_by_budget, 6u);

  for (auto& [id, record] : records) record.created_at = 0;
  EXPECT_EQ(edges(TemporalBudgetMode::NearbySuccessors).size(), 0u);
  EXPECT_EQ(report.temporal_pairs_considered, 184u);
  EXPECT_EQ(report.temporal_pairs_skipped_by_budget, 6u);
}

TEST_F(CausalEdges, EachNamespaceHasItsOwnCap) {
  add_series(6000, 1);
  add("a", 0).namespace_name = "other";
  add("b", 1).namespace_name = "other";
  EXPECT_EQ(edges().size(), 5001u);
  EXPECT_EQ(report.temporal_pairs_considered, 5001u);
  EXPECT_EQ(report.temporal_namespaces_hit_cap, 1u);
  EXPECT_EQ(report.temporal_edges_capped, 999u);
}

}  // namespace
}  // namespace vesk
