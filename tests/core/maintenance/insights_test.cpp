#include "maintenance/insights.h"

#include <gtest/gtest.h>

#include "support/random_memory.h"
#include "support/scratch_table.h"

namespace vesk {
namespace {

TEST(Insights, TheCycleCountsWhatTheDetectorsWouldBuild) {
  uint64_t found = 0;
  for (uint32_t seed = 0; seed < 80; ++seed) {
    std::mt19937 random(seed);
    testing::ScratchTable table;
    table->import(testing::random_memory(random));
    const uint64_t built = generate_insights(*table, std::nullopt).size();
    EXPECT_EQ(count_insights(*table), built) << "seed " << seed;
    found += built;
  }
  EXPECT_GT(found, 80u);
}

}  // namespace
}  // namespace vesk
