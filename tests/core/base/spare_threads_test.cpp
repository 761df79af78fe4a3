#include "base/spare_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vesk {
namespace {

TEST(SideBySide, RunsBothOnceFromManyCallersAtOnce) {
  // More callers than the pool has threads, so that some run both parts themselves.
  constexpr int kCallers = 12;
  constexpr int kCalls = 200;
  std::atomic<int> mine = 0;
  std::atomic<int> other = 0;
  std::atomic<int> other_elsewhere = 0;
  std::vector<std::jthread> callers;
  for (int i = 0; i < kCallers; ++i) {
    callers.emplace_back([&] {
      for (int call = 0; call < kCalls; ++call) {
        const std::thread::id caller = std::this_thread::get_id();
        int other_done = 0;  // Read only after the call returns, which must wait for it.
        side_by_side([&] { ++mine; },
                     [&] {
                       ++other;
                       if (std::this_thread::get_id() != caller) ++other_elsewhere;
                       other_done = 1;
                     });
        ASSERT_EQ(other_done, 1);
      }
    });
  }
  callers.clear();
  EXPECT_EQ(mine, kCallers * kCalls);
  EXPECT_EQ(other, kCallers * kCalls);
  if (std::thread::hardware_concurrency() >= 2) {
    EXPECT_GT(other_elsewhere, 0);
  }
}

TEST(SideBySide, TheOtherRunsWhileMineWaitsForIt) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "the machine runs one thread";
  // Only a spare thread can start the other part while mine still runs. The pool's threads may not be ready for the
  // first call, so it gets a few.
  bool overlapped = false;
  for (int attempt = 0; attempt < 50 && !overlapped; ++attempt) {
    std::atomic<bool> other_began = false;
    side_by_side(
        [&] {
          const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
          while (!other_began && std::chrono::steady_clock::now() < give_up) std::this_thread::yield();
          overlapped = other_began;
        },
        [&] { other_began = true; });
  }
  EXPECT_TRUE(overlapped);
}

TEST(SideBySide, TakesNoThreadThatItMustLeaveIdle) {
  // No pool has this many threads, so the caller runs both parts itself, mine first.
  constexpr size_t kMoreThanAnyPool = 64;
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::string> order;
  const auto run = [&](std::string part) {
    EXPECT_EQ(std::this_thread::get_id(), caller) << part;
    order.push_back(std::move(part));
  };
  side_by_side([&] { run("mine"); }, [&] { run("other"); }, kMoreThanAnyPool);
  EXPECT_EQ(order, (std::vector<std::string>{"mine", "other"}));
}

TEST(SideBySide, RethrowsOnlyOnceBothHaveEnded) {
  struct Case {
    bool mine_fails, other_fails;
    std::string thrown;
  };
  for (const auto& [mine_fails, other_fails, expected] :
       std::vector<Case>{{true, false, "mine"}, {false, true, "other"}, {true, true, "mine"}}) {
    std::atomic<bool> other_ended = false;
    std::string thrown;
    try {
      side_by_side(
          [&, fails = mine_fails] {
            if (fails) throw std::runtime_error("mine");
          },
          [&, fails = other_fails] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            other_ended = true;
            if (fails) throw std::runtime_error("other");
          });
    } catch (const std::runtime_error& error) {
      thrown = error.what();
    }
    EXPECT_EQ(thrown, expected);
    EXPECT_TRUE(other_ended);
  }
}

}  // namespace
}  // namespace vesk
