#include "recall/pipeline.h"

#include <gtest/gtest.h>

#include "support/scratch_table.h"

namespace vesk {
namespace {

using testing::make_record;

TEST(RecallPipeline, TheTraceAccountsForEveryScore) {
  testing::ScratchTable table;
  Record match = make_record("match", "deploy", {"deploy", "ops"});
  add_connection(match, "neighbour", std::nullopt, 0.5f);
  match.caused_by_id = "cause";
  match.strength = 0.7f;
  table.insert(match);
  table->import(
      {make_record("tagged", "...", {"deploy"}), make_record("neighbour", "..."), make_record("cause", "...")});
  table->put_embedding("match", {3, 4});

  RecallTrace trace;
  const auto everything = [](Slot) { return true; };
  const RecallHits hits = recall_pipeline(*table, RecallQuery("deploy"), {1, 0}, everything, {}, &trace);
  const RecallHits untraced = recall_pipeline(*table, RecallQuery("deploy"), {1, 0}, everything, {});

  const HitTrace& found = trace.at("match");
  EXPECT_EQ(found.sdr.value().raw_score, 1.0f);
  EXPECT_EQ(found.ngram.value().rrf_share, 0.25f);
  EXPECT_EQ(found.tags.value().rank, 1u);
  EXPECT_EQ(found.tags.value().raw_score, 0.5f);
  EXPECT_EQ(found.embedding.value().raw_score, 0.6f);
  EXPECT_FLOAT_EQ(found.rrf_score, (3 + 61.0f / 62) / 4);
  EXPECT_FALSE(trace.at("tagged").sdr);
  EXPECT_FLOAT_EQ(trace.at("neighbour").graph_score, found.rrf_score * 0.3f);
  EXPECT_FLOAT_EQ(trace.at("cause").causal_score, found.rrf_score * 0.8f);

  ASSERT_EQ(hits.size(), 4u);
  for (size_t i = 0; i < hits.size(); ++i) {
    const HitTrace& each = trace.at(hits[i].record.id);
    EXPECT_FLOAT_EQ(each.pre_trust_score, each.rrf_score + each.graph_score + each.causal_score);
    EXPECT_EQ(each.pre_rerank_score, each.pre_trust_score * each.trust_multiplier);
    EXPECT_EQ(hits[i].score, each.pre_rerank_score);
    EXPECT_FLOAT_EQ(hits[i].score, untraced.at(i).score);
  }
}

}  // namespace
}  // namespace vesk
