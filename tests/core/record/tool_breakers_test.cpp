#include "record/tool_breakers.h"

#include <gtest/gtest.h>

#include "support/fake_clock.h"

namespace vesk {
namespace {

using namespace std::chrono_literals;

class ToolBreakersTest : public ::testing::Test {
 protected:
  void fail_search(int times) {
    for (int i = 0; i < times; ++i) breakers.record_failure("search");
  }

  static StringMap search_is(const char* status) { return {{"search", status}}; }

  testing::FakeClock clock;
  ToolBreakers breakers;
};

TEST_F(ToolBreakersTest, ThirdFailureOpensThatToolAloneForTenMinutes) {
  fail_search(2);
  EXPECT_TRUE(breakers.is_available("search"));
  EXPECT_EQ(breakers.health(), search_is("degraded (2 recent failures)"));

  fail_search(1);
  EXPECT_TRUE(breakers.is_available("Search"));
  clock.advance(600s - 1ns);
  EXPECT_FALSE(breakers.is_available("search"));
  EXPECT_EQ(breakers.health(), search_is("UNAVAILABLE (0s cooldown, 3 failures)"));

  clock.advance(1ns);
  EXPECT_TRUE(breakers.is_available("search"));
  EXPECT_EQ(breakers.health(), StringMap{});
}

TEST_F(ToolBreakersTest, FailuresLeaveTheWindow) {
  fail_search(1);
  clock.advance(300s);
  fail_search(1);
  clock.advance(300s);
  fail_search(1);
  EXPECT_TRUE(breakers.is_available("search"));
  EXPECT_EQ(breakers.health(), search_is("degraded (2 recent failures)"));
}

TEST_F(ToolBreakersTest, FailureWhileOpenRestartsTheCooldown) {
  fail_search(3);
  clock.advance(100s);
  fail_search(1);
  EXPECT_EQ(breakers.health(), search_is("UNAVAILABLE (600s cooldown, 4 failures)"));
  clock.advance(550s);
  EXPECT_EQ(breakers.health(), search_is("UNAVAILABLE (50s cooldown, 1 failures)"));
}

TEST_F(ToolBreakersTest, SuccessClosesAtOnceAndForgetsTheFailures) {
  fail_search(3);
  breakers.record_success("another");
  EXPECT_FALSE(breakers.is_available("search"));

  breakers.record_success("search");
  EXPECT_TRUE(breakers.is_available("search"));
  fail_search(1);
  EXPECT_EQ(breakers.health(), search_is("degraded (1 recent failures)"));
}

}  // namespace
}  // namespace vesk
