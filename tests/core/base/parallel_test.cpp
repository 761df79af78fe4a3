#include "base/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vesk {
namespace {

TEST(InParallel, VisitsEveryItemOnceInConsecutiveParts) {
  for (const size_t count : {0, 1, 999, 100'003}) {
    std::vector<std::atomic<int>> visits(count);
    std::atomic<size_t> parts = 0;
    in_parallel(count, 1000, [&](size_t begin, size_t end) {
      ASSERT_LE(begin, end);
      ++parts;
      for (size_t i = begin; i < end; ++i) ++visits[i];
    });
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(visits[i], 1) << i << " of " << count;
    EXPECT_EQ(parts == 1, count < 2000) << count;
  }
}

TEST(InParallel, RethrowsTheFirstFailedPartOnlyOnceAllHaveEnded) {
  std::mutex mutex;
  std::vector<size_t> ended;  // The beginnings of the parts.
  const auto fail_but_the_first = [&](size_t begin, size_t /*end*/) {
    std::this_thread::sleep_for(std::chrono::milliseconds(begin == 0 ? 0 : 20));
    const std::scoped_lock lock(mutex);
    ended.push_back(begin);
    if (begin > 0) throw std::runtime_error(std::to_string(begin));
  };
  std::string thrown;
  try {
    in_parallel(80'000, 10'000, fail_but_the_first);
  } catch (const std::runtime_error& error) {
    thrown = error.what();
  }
  const std::scoped_lock lock(mutex);
  std::ranges::sort(ended);
  if (ended.size() < 2) GTEST_SKIP() << "the machine runs one thread";
  // Eight parts at most, the slow ones included.
  EXPECT_EQ(ended.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
  EXPECT_EQ(thrown, std::to_string(ended[1]));
}

}  // namespace
}  // namespace vesk
