#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "base/guarded.h"

namespace vesk {

// A guarded value that also takes small writes which need not happen before their caller goes on: defer() applies
// one at once when the write lock is free, and otherwise leaves it waiting for whoever next holds that lock, so that
// the caller never queues behind the readers.
//
// What it guarantees:
// - Waiting writes are applied in the order in which they were deferred, each exactly once, under the write lock.
//   Those still waiting when the value is destroyed are dropped: whoever closes it takes write() first.
// - write() applies every waiting write before it hands out the value, so a writer always sees every write deferred
//   before it took the lock.
// - A thread's read() first applies the writes waiting, under the write lock, if one of them is its own, so a thread
//   always reads what it deferred. Another thread may read the value from before a waiting write, which is as if it
//   had read first.
// - A defer() that finds the lock free applies whatever waits too, and one that finds kMostWaiting writes waiting
//   already takes the write lock, waiting for it, and applies them all, so the queue stays short.
//
// A deferred write runs under the write lock, inside whichever writer or reader happens to apply it: it must take no
// other lock that is not a leaf, must not throw (that ends the process), and must not call back into code that might
// wait for a lock (in Vesk, no Python). It owns whatever it needs, since its caller may be long gone when it runs.
//
// The caller of defer(), read() and write() holds no lock of this value; a thread never takes the same lock twice.
template <class T>
class DeferringGuarded {
 public:
  using Write = std::function<void(T&)>;

  // Past this, a defer() waits for the lock rather than leave yet another write waiting.
  static constexpr size_t kMostWaiting = 64;

  DeferringGuarded() = default;
  template <class... Args>
  explicit DeferringGuarded(std::in_place_t, Args&&... args) : value_(std::in_place, std::forward<Args>(args)...) {}

  // A read after the calling thread's own waiting writes. The const is the caller's view: the writes it applies were
  // already handed over.
  ReadGuard<T> read() const {
    if (has_own_waiting()) static_cast<void>(write_after_waiting());
    return value_.read();
  }
  WriteGuard<T> write() { return write_after_waiting(); }
  T copy() const { return *read(); }

  void defer(Write write) {
    if (auto guard = value_.try_write()) {
      apply_waiting(**guard);
      apply(write, **guard);
      return;
    }
    if (leave_waiting(std::move(write)) > kMostWaiting) {
      static_cast<void>(write_after_waiting());
      return;
    }
    // The holder may have let go since the first try; taking another look keeps writes from waiting for long.
    if (auto guard = value_.try_write()) apply_waiting(**guard);
  }

  // How many writes wait; for tests and reports, since it may change as soon as it is read.
  size_t waiting() const { return waiting_count_.load(std::memory_order_relaxed); }

  // As Guarded::watch. The watcher sees the value after the waiting writes that a writer applied.
  void watch(Watcher<T> watcher) { value_.watch(std::move(watcher)); }

 private:
  struct Waiting {
    Write write;
    std::thread::id deferred_by;
  };

  WriteGuard<T> write_after_waiting() const {
    WriteGuard<T> guard = value_.write();
    apply_waiting(*guard);
    return guard;
  }

  static void apply(const Write& write, T& value) noexcept { write(value); }

  // The caller holds the write lock, which keeps the order of the writes through the swap and the applying.
  void apply_waiting(T& value) const {
    std::vector<Waiting> taken;
    {
      const std::scoped_lock lock(queue_mutex_);
      taken.swap(queue_);
      waiting_count_.store(0, std::memory_order_relaxed);
    }
    for (const Waiting& waiting : taken) apply(waiting.write, value);
  }

  // Returns how many writes wait now.
  size_t leave_waiting(Write write) {
    const std::scoped_lock lock(queue_mutex_);
    queue_.push_back({std::move(write), std::this_thread::get_id()});
    waiting_count_.store(queue_.size(), std::memory_order_relaxed);
    return queue_.size();
  }

  bool has_own_waiting() const {
    // The thread's own count is exact here: it stored it, or a writer that took its writes emptied the queue under
    // the write lock, which the read that follows waits for.
    if (waiting_count_.load(std::memory_order_relaxed) == 0) return false;
    const std::scoped_lock lock(queue_mutex_);
    const std::thread::id self = std::this_thread::get_id();
    for (const Waiting& waiting : queue_) {
      if (waiting.deferred_by == self) return true;
    }
    return false;
  }

  mutable Guarded<T> value_;
  mutable std::mutex queue_mutex_;  // A leaf: taken under the write lock, or under no lock at all.
  mutable std::vector<Waiting> queue_;
  mutable std::atomic<size_t> waiting_count_ = 0;
};

}  // namespace vesk
