#pragma once

#include <mutex>
#include <shared_mutex>
#include <utility>

namespace vesk {

// Access to a guarded value, for as long as the guard lives.
template <class T, class Lock>
class [[nodiscard]] Guard {
 public:
  Guard(T& value, std::shared_mutex& mutex) : lock_(mutex), value_(&value) {}

  T& operator*() const { return *value_; }
  T* operator->() const { return value_; }

 private:
  Lock lock_;
  T* value_;
};

template <class T>
using ReadGuard = Guard<const T, std::shared_lock<std::shared_mutex>>;
template <class T>
using WriteGuard = Guard<T, std::unique_lock<std::shared_mutex>>;

// A value that is reachable only under its reader-writer lock. A thread never takes the same lock twice.
template <class T>
class Guarded {
 public:
  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}
  template <class... Args>
  explicit Guarded(std::in_place_t, Args&&... args) : value_(std::forward<Args>(args)...) {}

  ReadGuard<T> read() const { return {value_, mutex_}; }
  WriteGuard<T> write() { return {value_, mutex_}; }

  T copy() const { return *read(); }
  // The old value is destroyed after the lock is released.
  void set(T value) { std::swap(*write(), value); }

 private:
  mutable std::shared_mutex mutex_;
  T value_{};
};

}  // namespace vesk
