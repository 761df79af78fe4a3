#include "base/deferred_writes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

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

// Holds the read lock on another thread from construction until release(), so that every defer() must wait.
class Reader {
 public:
  explicit Reader(const DeferringGuarded<Log>& value)
      : thread_([this, &value] {
          const auto guard = value.read();
          held_.count_down();
          release_.wait();
          released_ = true;
        }) {
    held_.wait();
  }
  void release() { release_.count_down(); }
  void join() { thread_.join(); }
  bool released() const { return released_; }

 private:
  std::latch held_{1};
  std::latch release_{1};
  std::atomic<bool> released_ = false;
  std::jthread thread_;
};

// Lets the reader go after a while, from a thread of its own, so that a call that waits for the lock ends.
std::jthread release_later(Reader& reader) {
  return std::jthread([&reader] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    reader.release();
  });
}

TEST(DeferringGuarded, AppliesAtOnceWhenTheLockIsFree) {
  DeferringGuarded<Log> value;
  value.defer(append(1));
  EXPECT_EQ(value.waiting(), 0u);
  EXPECT_EQ(*value.read(), Log{1});
}

TEST(DeferringGuarded, AWriterOfAnyThreadSeesWhatWaitedInOrderBeforeItsOwnChange) {
  DeferringGuarded<Log> value;
  Reader reader(value);
  for (int number = 1; number <= 3; ++number) value.defer(append(number));
  EXPECT_EQ(value.waiting(), 3u);

  const std::jthread releaser = release_later(reader);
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
  Reader reader(value);
  value.defer(append(1));
  EXPECT_EQ(value.waiting(), 1u);

  const std::jthread releaser = release_later(reader);
  EXPECT_EQ(*value.read(), Log{1});
  EXPECT_TRUE(reader.released());
  EXPECT_EQ(value.waiting(), 0u);
}

TEST(DeferringGuarded, AnotherThreadsReadNeitherWaitsForTheWriteNorSeesIt) {
  DeferringGuarded<Log> value;
  Reader reader(value);
  value.defer(append(1));

  const std::jthread releaser = release_later(reader);
  std::jthread([&] {
    EXPECT_EQ(*value.read(), Log{});
    EXPECT_FALSE(reader.released());
  }).join();
  EXPECT_EQ(value.waiting(), 1u);
}

TEST(DeferringGuarded, TheLastReaderToLetGoAppliesWhatWaitsBeforeLaterWrites) {
  DeferringGuarded<Log> value;
  Reader first(value);
  Reader second(value);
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

  Reader reader(value);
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
  Reader reader(value);
  for (int number = 1; number <= kBound; ++number) value.defer(append(number));
  EXPECT_EQ(value.waiting(), DeferringGuarded<Log>::kMostWaiting);

  const std::jthread releaser = release_later(reader);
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
