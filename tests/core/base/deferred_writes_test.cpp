#include "base/deferred_writes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/held_read.h"

namespace vesk {
namespace {

using Log = std::vector<int>;

std::function<void(Log&)> append(int number) {
  return [number](Log& log) { log.push_back(number); };
}

Log numbers_from(int first, int last) {
  Log numbers;
  for (int number = first; number <= last; ++number) numbers.push_back(number);
  return numbers;
}

TEST(DeferringGuarded, AppliesAtOnceWhenTheLockIsFree) {
  DeferringGuarded<Log> value;
  value.defer(append(1));
  EXPECT_EQ(value.waiting(), 0u);
  EXPECT_EQ(*value.read(), Log{1});
}

TEST(DeferringGuarded, AWriterOfAnyThreadSeesWhatWaitedInOrderBeforeItsOwnChange) {
  DeferringGuarded<Log> value;
  HeldRead<Log> reader(value);
  for (int number = 1; number <= 3; ++number) value.defer(append(number));
  EXPECT_EQ(value.waiting(), 3u);

  const std::jthread releaser = reader.release_later();
  std::jthread([&] {
    const auto log = value.write();
    EXPECT_TRUE(reader.released());
    EXPECT_EQ(*log, (Log{1, 2, 3}));
    log->push_back(4);
  }).join();
  EXPECT_EQ(value.waiting(), 0u);
  EXPECT_EQ(*value.read(), (Log{1, 2, 3, 4}));
}

TEST(DeferringGuarded, AThreadsNextReadWaitsForItsOwnWriteThatWaits) {
  DeferringGuarded<Log> value;
  HeldRead<Log> reader(value);
  value.defer(append(1));
  EXPECT_EQ(value.waiting(), 1u);

  const std::jthread releaser = reader.release_later();
  EXPECT_EQ(*value.read(), Log{1});
  EXPECT_TRUE(reader.released());
  EXPECT_EQ(value.waiting(), 0u);
}

TEST(DeferringGuarded, AnotherThreadsReadNeitherWaitsForTheWriteNorSeesIt) {
  DeferringGuarded<Log> value;
  HeldRead<Log> reader(value);
  value.defer(append(1));

  const std::jthread releaser = reader.release_later();
  std::jthread([&] {
    EXPECT_EQ(*value.read(), Log{});
    EXPECT_FALSE(reader.released());
  }).join();
  EXPECT_EQ(value.waiting(), 1u);
}

TEST(DeferringGuarded, TheLastReaderToLetGoAppliesWhatWaitsBeforeLaterWrites) {
  DeferringGuarded<Log> value;
  HeldRead<Log> first(value);
  HeldRead<Log> second(value);
  value.defer(append(1));
  first.release();
  first.join();
  EXPECT_EQ(value.waiting(), 1u);
  second.release();
  second.join();
  EXPECT_EQ(value.waiting(), 0u);

  std::jthread([&] { value.defer(append(2)); }).join();
  EXPECT_EQ(*value.read(), (Log{1, 2}));
}

TEST(DeferringGuarded, AWriteDeferredUnderAReadIsAppliedWhenTheLastReaderLetsGo) {
  DeferringGuarded<Log> value;
  {
    auto log = value.read();
    log.defer(append(1));
    EXPECT_EQ(*log, Log{});
  }
  EXPECT_EQ(value.waiting(), 0u);
  EXPECT_EQ(*value.read(), Log{1});

  HeldRead<Log> reader(value);
  {
    auto log = value.read();
    log.defer(append(2));
  }
  EXPECT_EQ(value.waiting(), 1u);
  std::jthread([&] { EXPECT_EQ(*value.read(), Log{1}); }).join();
  reader.release();
  reader.join();
  EXPECT_EQ(value.waiting(), 0u);
  EXPECT_EQ(*value.read(), (Log{1, 2}));
}

TEST(DeferringGuarded, PastTheBoundADeferWaitsForTheLockAndAppliesEverything) {
  constexpr int kBound = static_cast<int>(DeferringGuarded<Log>::kMostWaiting);
  DeferringGuarded<Log> value;
  HeldRead<Log> reader(value);
  for (int number = 1; number <= kBound; ++number) value.defer(append(number));
  EXPECT_EQ(value.waiting(), DeferringGuarded<Log>::kMostWaiting);

  const std::jthread releaser = reader.release_later();
  value.defer(append(kBound + 1));
  EXPECT_TRUE(reader.released());
  EXPECT_EQ(value.waiting(), 0u);
  std::jthread([&] { EXPECT_EQ(*value.read(), numbers_from(1, kBound + 1)); }).join();
}

TEST(DeferringGuarded, EveryThreadReadsEachOfItsOwnWritesAppliedOnceWhileOthersReadAndWrite) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  DeferringGuarded<Log> value(std::in_place, kThreads, 0);
  std::atomic<bool> done = false;
  std::jthread reader([&] {
    while (!done) static_cast<void>(value.read()->size());
  });
  {
    std::vector<std::jthread> threads;
    for (int number = 0; number < kThreads; ++number) {
      threads.emplace_back([&, number] {
        for (int round = 1; round <= kRounds; ++round) {
          const auto count = [number](Log& counts) { ++counts[number]; };
          if (round % 2 == 0) {
            value.defer(count);
          } else {
            value.read().defer(count);
          }
          // A thread reads each of its own writes, applied once.
          ASSERT_EQ(value.read()->at(number), round);
        }
      });
    }
  }
  done = true;
  EXPECT_EQ(*value.write(), Log(kThreads, kRounds));
}

}  // namespace
}  // namespace vesk
