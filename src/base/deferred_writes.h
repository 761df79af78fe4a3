#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "base/guarded.h"

namespace vesk {

// A guarded value that also takes small writes which need not happen before their caller goes on: defer() applies
// one at once when the write lock is free, and otherwise leaves it waiting for the first moment that someone finds
// the lock free, so that the caller never queues behind the readers.
//
// What it guarantees:
// - Waiting writes are applied in the order in which they were deferred, each exactly once, under the write lock.
//   Those still waiting when the value is destroyed are dropped: whoever closes it takes write() first.
// - write() applies every waiting write before it hands out the value, so a writer always sees every write deferred
//   before it took the lock.
// - defer() and read() apply whatever waits when they find the lock free, and neither waits for it: a read may see
//   the value from before a write that waits while other threads read, even one that its own thread deferred. When
//   the readers are gone, the next defer(), read() or write() applies it.
// - A defer() that finds kMostWaiting writes waiting already takes the write lock, waiting for it, and applies them
//   all, so the queue stays short.
// With one thread, or whenever nobody else holds the lock, every write is applied before defer() returns.
//
template <class T>
class DeferringGuarded {
 public:
  using Write = std::function<void(T&)>;

  // Past this, a defer() waits for the lock rather than leave yet another write waiting.
  static constexpr size_t kMostWaiting = 64;

  DeferringGuarded() = default;
  template <class... Args>
  explicit DeferringGuarded(std::in_place_t, Args&&... args) : value_(std::in_place, std::forward<Args>(args)...) {}

  // Applies what waits first if the lock is free. The const is the caller's view: the writes it applies were already
  // handed over.
  ReadGuard<T> read() const {
    if (waiting() > 0) apply_waiting_if_free();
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
    apply_waiting_if_free();
  }

  // How many writes wait; for tests and reports, since it may change as soon as it is read.
  size_t waiting() const { return waiting_count_.load(std::memory_order_relaxed); }

  // As Guarded::watch. The watcher sees the value after the waiting writes that a writer applied.
  void watch(Watcher<T> watcher) { value_.watch(std::move(watcher)); }

 private:
  void apply_waiting_if_free() const {
    if (auto guard = value_.try_write()) apply_waiting(**guard);
  }

  WriteGuard<T> write_after_waiting() const {
    WriteGuard<T> guard = value_.write();
    apply_waiting(*guard);
    return guard;
  }

  static void apply(const Write& write, T& value) noexcept { write(value); }

  // The caller holds the write lock, which keeps the order of the writes through the swap and the applying.
  void apply_waiting(T& value) const {
    std::vector<Write> taken;
    {
      const std::scoped_lock lock(queue_mutex_);
      taken.swap(queue_);
      waiting_count_.store(0, std::memory_order_relaxed);
    }
    for (const Write& write : taken) apply(write, value);
  }

  // Returns how many writes wait now.
  size_t leave_waiting(Write write) {
    const std::scoped_lock lock(queue_mutex_);
    queue_.push_back(std::move(write));
    waiting_count_.store(queue_.size(), std::memory_order_relaxed);
    return queue_.size();
  }

  mutable Guarded<T> value_;
  mutable std::mutex queue_mutex_;  // A leaf: taken under the write lock, or under no lock at all.
  mutable std::vector<Write> queue_;
  mutable std::atomic<size_t> waiting_count_ = 0;
};

}  // namespace vesk
