#pragma once

#include <atomic>
#include <cstdint>

namespace vesk {

// Counts the changes that outdate cached recalls. A cached result is good for as long as the count stays what it was
// when its recall began, so advancing it is how the recall caches are cleared.
class Generation {
 public:
  uint64_t current() const { return count_.load(); }
  // Call it after the change, or under the lock that guards the change.
  void advance() { ++count_; }

 private:
  std::atomic<uint64_t> count_ = 0;
};

}  // namespace vesk
