#include <gtest/gtest.h>

#include "base/hash.h"
#include "engine/lifecycle.h"
#include "engine/recall_core.h"
#include "support/scratch_table.h"

namespace vesk {
namespace {

TEST(CoRetrieval, RecallsJoinTheirFirstSixHitsUpToFullWeight) {
  const testing::ScratchDirectory directory;
  const auto engine = open_engine(directory.path().string(), std::nullopt);
  for (const char* id : {"a", "b", "c", "d", "e", "f", "g"}) {
    engine->records.write()->import({testing::make_record(id, "...", {"q"})});
  }
  const auto recall = [&](uint64_t top_k) { recall_core(*engine, RecallQuery("q", top_k), {}, std::nullopt); };
  const auto edges_of = [&](std::string_view id) { return engine->co_retrieval.read()->edges.at(fnv1a(id)); };

  recall(1);
  EXPECT_TRUE(engine->co_retrieval.read()->edges.empty());

  recall(7);
  for (int i = 0; i < 60; ++i) recall(2);

  EXPECT_EQ(engine->co_retrieval.read()->edges.size(), 6u);
  ASSERT_EQ(edges_of("b").size(), 5u);
  EXPECT_EQ(edges_of("b").front().target, fnv1a("a"));
  EXPECT_EQ(edges_of("b").front().weight, 1.0f);
  EXPECT_EQ(edges_of("b").back().target, fnv1a("f"));
  EXPECT_EQ(edges_of("b").back().weight, 0.02f);
}

}  // namespace
}  // namespace vesk
