#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <utility>

namespace vesk {

// Access to a guarded value, for as long as the guard lives.
template <class T, class Lock>
class [[nodiscard]] Guard {
 public:
  Guard(T& value, std::shared_mutex& mutex) : lock_(mutex), value_(&value) {}
  Guard(T& value, std::shared_mutex& mutex, std::try_to_lock_t) : lock_(mutex, std::try_to_lock), value_(&value) {}

  T& operator*() const { return *value_; }
  T* operator->() const { return value_; }

 protected:
  Lock lock_;
  T* value_;
};

template <class T>
using ReadGuard = Guard<const T, std::shared_lock<std::shared_mutex>>;

template <class T>
using Watcher = std::function<void(const T&)>;

template <class T>
class [[nodiscard]] WriteGuard : public Guard<T, std::unique_lock<std::shared_mutex>> {
 public:
  WriteGuard(T& value, std::shared_mutex& mutex, const Watcher<T>& watcher)
      : WriteGuard::Guard(value, mutex), watcher_(watcher) {}
  WriteGuard(T& value, std::shared_mutex& mutex, const Watcher<T>& watcher, std::try_to_lock_t)
      : WriteGuard::Guard(value, mutex, std::try_to_lock), watcher_(watcher) {}
  WriteGuard(WriteGuard&&) noexcept = default;
  ~WriteGuard() {
    if (watcher_ && this->lock_.owns_lock()) watcher_(**this);
  }

  bool owns_lock() const { return this->lock_.owns_lock(); }

 private:
  const Watcher<T>& watcher_;
};

// A value that is reachable only under its reader-writer lock. A thread never takes the same lock twice.
template <class T>
class Guarded {
 public:
  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}
  template <class... Args>
  explicit Guarded(std::in_place_t, Args&&... args) : value_(std::forward<Args>(args)...) {}

  ReadGuard<T> read() const { return {value_, mutex_}; }
  WriteGuard<T> write() { return {value_, mutex_, watcher_}; }
  // The write lock if no other thread holds the lock, else nothing. It never waits.
  std::optional<WriteGuard<T>> try_write() {
    WriteGuard<T> guard(value_, mutex_, watcher_, std::try_to_lock);
    if (!guard.owns_lock()) return std::nullopt;
    return guard;
  }

  T copy() const { return *read(); }
  // The old value is destroyed after the lock is released.
  void set(T value) { std::swap(*write(), value); }

  // Shows the watcher what each writer leaves behind, just before the lock is released, so that whatever it derives
  // from the value is never out of date. It must not throw. Call this before other threads can reach the value.
  void watch(Watcher<T> watcher) { watcher_ = std::move(watcher); }

 private:
  mutable std::shared_mutex mutex_;
  T value_{};
  Watcher<T> watcher_;
};

}  // namespace vesk
