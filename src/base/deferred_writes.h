#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "base/guarded.h"

namespace vesk {

// A guarded value that also takes small writes which need not happen before their caller goes on: defer() applies
// one at once when the write lock is free, and otherwise leaves it waiting for the first moment that someone finds
// the lock free, so that the caller does not queue behind the readers then.
//
// What it guarantees:
// - Waiting writes are applied in the order in which they were deferred, each exactly once, under the write lock.
//   Those still waiting when the value is destroyed are dropped: whoever closes it takes write() first.
// - write() applies every waiting write before it hands out the value, so a writer always sees every write deferred
//   before it took the lock.
// - A thread reads what it deferred: when one of its own writes still waits, its next read() waits until that write
//   has been applied, by whoever first finds the lock free, itself included. Only that thread waits. A read of a
//   thread with nothing of its own waiting never waits for the waiting writes of others, and may see the value from
//   before them, as if it had read first.
// - Whoever lets go of the lock, reader or writer, applies what waits if it then finds the lock free, so the last of
//   a crowd of readers applies the writes that they left waiting.
// - A defer() that finds kMostWaiting writes waiting already takes the write lock, waiting for it, and applies them
//   all, and so does a read guard whose defer() took the queue past that, as it lets go: the queue stays short.
// With one thread, or whenever nobody else holds the lock, every write is applied before defer() returns, and one
// deferred through a read guard as that guard lets go.
//
// A deferred write runs under the write lock, inside whichever thread happens to apply it: it must take no other
// lock that is not a leaf, must not throw (that ends the process), and must not call back into code that might wait
// for a lock (in Vesk, no Python). It owns whatever it needs, since its caller may be long gone when it runs.
//
// The caller of read(), write() and defer() holds no lock of this value; a thread never takes the same lock twice.
template <class T>
class DeferringGuarded {
 public:
  using Write = std::function<void(T&)>;

  // Past this, a defer() waits for the lock rather than leave yet another write waiting.
  static constexpr size_t kMostWaiting = 64;

  // A read guard that looks at what waits once it has let go.
  class [[nodiscard]] Reading {
   public:
    Reading(Reading&& other) noexcept
        : owner_(std::exchange(other.owner_, nullptr)), guard_(std::move(other.guard_)), settle_(other.settle_) {}
    Reading& operator=(Reading&&) = delete;
    ~Reading() {
      if (!owner_) return;
      guard_.reset();
      owner_->settle(settle_);
    }

    const T& operator*() const { return **guard_; }
    const T* operator->() const { return &**guard_; }

    // Leaves a write waiting while this guard reads, to be applied as soon as the lock is free: when nobody else
    // reads, by this guard as it lets go. It counts as the thread's own write, like one given to defer().
    void defer(Write write) {
      if (owner_->leave_waiting(std::move(write)) > kMostWaiting) settle_ = true;
    }

   private:
    friend class DeferringGuarded;
    Reading(const DeferringGuarded& owner, ReadGuard<T> guard) : owner_(&owner), guard_(std::move(guard)) {}

    const DeferringGuarded* owner_;
    std::optional<ReadGuard<T>> guard_;
    bool settle_ = false;  // Whether its writes took the queue past the bound, so that letting go waits for the lock.
  };

  // A write guard that looks at what waits once it has let go.
  class [[nodiscard]] Writing {
   public:
    Writing(Writing&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)), guard_(std::move(other.guard_)) {}
    Writing& operator=(Writing&&) = delete;
    ~Writing() {
      if (!owner_) return;
      guard_.reset();
      owner_->apply_waiting_if_free();
    }

    T& operator*() const { return **guard_; }
    T* operator->() const { return &**guard_; }

   private:
    friend class DeferringGuarded;
    Writing(const DeferringGuarded& owner, WriteGuard<T> guard) : owner_(&owner), guard_(std::move(guard)) {}

    const DeferringGuarded* owner_;
    std::optional<WriteGuard<T>> guard_;
  };

  DeferringGuarded() = default;
  template <class... Args>
  explicit DeferringGuarded(std::in_place_t, Args&&... args) : value_(std::in_place, std::forward<Args>(args)...) {}

  // Waits first for the calling thread's own waiting writes, if any. The const is the caller's view: the writes it
  // may apply were already handed over.
  Reading read() const {
    catch_up_with_own();
    return {*this, value_.read()};
  }
  Writing write() { return write_after_waiting(); }
  T copy() const { return *read(); }

  void defer(Write write) {
    if (auto guard = value_.try_write()) {
      apply_waiting(**guard);
      apply(write, **guard);
    } else if (leave_waiting(std::move(write)) > kMostWaiting) {
      static_cast<void>(write_after_waiting());
      return;
    }
    // Whoever held the lock may have let go before this write was left waiting, or others may have meanwhile.
    apply_waiting_if_free();
  }

  // How many writes wait; for tests and reports, since it may change as soon as it is read.
  size_t waiting() const { return waiting_count_.load(std::memory_order_relaxed); }

  // As Guarded::watch. The watcher sees the value after the waiting writes that a writer applied.
  void watch(Watcher<T> watcher) { value_.watch(std::move(watcher)); }

 private:
  // How long a thread waiting for its own write sleeps before it looks at the lock itself again. Whoever lets go of
  // the lock wakes it sooner; this is for a moment of freedom that nobody used.
  static constexpr std::chrono::microseconds kLookAgain{500};

  // The newest write that a thread left waiting on one value. Values are told apart by a number that no other value
  // of the process ever has, so a record outlives its value harmlessly.
  struct OwnWrite {
    uint64_t value;
    uint64_t ticket;
  };
  static std::vector<OwnWrite>& own_writes() {
    thread_local std::vector<OwnWrite> writes;
    return writes;
  }

  // Called once the caller has let go of its guard: applies what waits if the lock is free, or, when the caller took
  // the queue past its bound, waits for the lock.
  void settle(bool past_bound) const {
    if (past_bound) {
      static_cast<void>(write_after_waiting());
    } else {
      apply_waiting_if_free();
    }
  }

  // Each round lets go before looking again, since writes may be left waiting while it holds the lock.
  void apply_waiting_if_free() const {
    while (waiting() > 0) {
      auto guard = value_.try_write();
      if (!guard) return;
      apply_waiting(**guard);
    }
  }

  Writing write_after_waiting() const {
    Writing writing(*this, value_.write());
    apply_waiting(*writing);
    return writing;
  }

  void catch_up_with_own() const {
    std::vector<OwnWrite>& own = own_writes();
    const auto mine = std::ranges::find(own, id_, &OwnWrite::value);
    if (mine == own.end()) return;
    const uint64_t ticket = mine->ticket;
    own.erase(mine);
    if (applied_.load(std::memory_order_acquire) >= ticket) return;

    std::unique_lock lock(queue_mutex_);
    while (applied_.load(std::memory_order_relaxed) < ticket) {
      lock.unlock();
      apply_waiting_if_free();
      lock.lock();
      if (applied_.load(std::memory_order_relaxed) >= ticket) return;
      applied_more_.wait_for(lock, kLookAgain);
    }
  }

  static void apply(const Write& write, T& value) noexcept { write(value); }

  // The caller holds the write lock, which keeps the order of the writes through the swap and the applying.
  void apply_waiting(T& value) const {
    std::vector<Write> taken;
    uint64_t newest = 0;
    {
      const std::scoped_lock lock(queue_mutex_);
      taken.swap(queue_);
      newest = left_waiting_;
      waiting_count_.store(0, std::memory_order_relaxed);
    }
    if (taken.empty()) return;
    for (const Write& write : taken) apply(write, value);
    {
      const std::scoped_lock lock(queue_mutex_);
      applied_.store(newest, std::memory_order_release);
    }
    applied_more_.notify_all();
  }

  // Returns how many writes wait now.
  size_t leave_waiting(Write write) const {
    uint64_t ticket = 0;
    size_t count = 0;
    {
      const std::scoped_lock lock(queue_mutex_);
      queue_.push_back(std::move(write));
      ticket = ++left_waiting_;
      count = queue_.size();
      waiting_count_.store(count, std::memory_order_relaxed);
    }
    std::vector<OwnWrite>& own = own_writes();
    const auto mine = std::ranges::find(own, id_, &OwnWrite::value);
    if (mine == own.end()) {
      own.push_back({id_, ticket});
    } else {
      mine->ticket = ticket;
    }
    return count;
  }

  static inline std::atomic<uint64_t> values_made_ = 0;
  const uint64_t id_ = ++values_made_;

  mutable Guarded<T> value_;
  mutable std::mutex queue_mutex_;  // A leaf: taken under the write lock, or under no lock at all.
  mutable std::condition_variable applied_more_;
  mutable std::vector<Write> queue_;
  mutable uint64_t left_waiting_ = 0;          // Writes ever left waiting; the newest one's ticket.
  mutable std::atomic<uint64_t> applied_ = 0;  // The ticket of the newest applied, stored under queue_mutex_.
  mutable std::atomic<size_t> waiting_count_ = 0;
};

}  // namespace vesk
