#pragma once

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

#include "base/deferred_writes.h"

namespace vesk {

// Holds a value's read lock on another thread from construction until release(), as a reader of another thread
// would, so that every write deferred meanwhile must wait.
template <class T>
class HeldRead {
 public:
  explicit HeldRead(const DeferringGuarded<T>& value)
      : thread_([this, &value] {
          const auto guard = value.read();
          held_.count_down();
          release_.wait();
          released_ = true;
        }) {
    held_.wait();
  }
  void release() { release_.count_down(); }
  // Lets go after a while, from a thread of its own, so that a call that waits for the lock ends.
  std::jthread release_later() {
    return std::jthread([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      release();
    });
  }
  void join() { thread_.join(); }
  bool released() const { return released_; }

 private:
  std::latch held_{1};
  std::latch release_{1};
  std::atomic<bool> released_ = false;
  std::jthread thread_;
};

}  // namespace vesk
