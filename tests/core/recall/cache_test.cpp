#include "recall/cache.h"

#include <gtest/gtest.h>

#include "support/fake_clock.h"

namespace vesk {
namespace {

using namespace std::chrono_literals;

class RecallCacheTest : public ::testing::Test {
 protected:
  static RecallKey key(std::string_view text) { return {RecallQuery(text), Namespaces{}, 20}; }

  bool is_served(std::string_view text) {
    bool ran = false;
    cache_.find_or(key(text), [&] { return ran = true; });
    return !ran;
  }

  testing::FakeClock clock_;
  Generation generation_;
  RecallCache<bool> cache_{generation_};
};

TEST_F(RecallCacheTest, ServingAnEntryDoesNotProlongItsFiveMinutes) {
  EXPECT_FALSE(is_served("q"));
  clock_.advance(299'900ms);
  EXPECT_TRUE(is_served("q"));
  clock_.advance(100ms);
  EXPECT_FALSE(is_served("q"));
  EXPECT_TRUE(is_served("q"));
}

TEST_F(RecallCacheTest, TheOldestOfFiftyMakesRoom) {
  for (int i = 0; i < 50; ++i) is_served(std::to_string(i));
  EXPECT_TRUE(is_served("0"));
  is_served("50");
  EXPECT_TRUE(is_served("1"));
  EXPECT_FALSE(is_served("0"));
}

TEST_F(RecallCacheTest, AResultFromBeforeAChangeIsNotKept) {
  cache_.find_or(key("q"), [&] {
    generation_.advance();
    return true;
  });
  EXPECT_FALSE(is_served("q"));
}

}  // namespace
}  // namespace vesk
