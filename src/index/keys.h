#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/cpu.h"

// Both text indexes describe a record by a set of 16-bit keys.
namespace vesk {

using IndexKey = uint16_t;
inline constexpr size_t kKeyCount = 1 << 16;

// Ascending and distinct.
using IndexKeys = std::vector<IndexKey>;
using SharedKeys = std::shared_ptr<const IndexKeys>;

// One set of keys, prepared for being compared with many others.
class KeySet {
 public:
  explicit KeySet(std::span<const IndexKey> keys);

  // The keys are ascending.
  uint32_t count_shared(std::span<const IndexKey> keys) const;

 private:
  std::vector<uint32_t> bitmap_;
};

// Turning lists of keys into lists by key writes to as many places as there are keys. Done for one stripe of
// consecutive keys at a time, those places stay in the processor's cache.
inline constexpr size_t kStripeWidth = 2048;

// Takes the keys below `end` off the front of each list and calls visit(key, the list's position) for them.
template <class Visit>
void take_keys_below(size_t end, std::span<std::span<const IndexKey>> lists, Visit visit) {
  constexpr size_t kListsAhead = 4;
  for (size_t position = 0; position < lists.size(); ++position) {
    if (position + kListsAhead < lists.size()) prefetch(lists[position + kListsAhead]);
    const std::span<const IndexKey> keys = lists[position];
    size_t taken = 0;
    for (; taken < keys.size() && keys[taken] < end; ++taken) visit(keys[taken], position);
    lists[position] = keys.subspan(taken);
  }
}

}  // namespace vesk
