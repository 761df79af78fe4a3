#include "index/posting_block.h"

#include <algorithm>
#include <utility>

#include "base/cpu.h"

namespace vesk {

// A counting sort. The entry after a key's own holds its count, then its write cursor, and so ends as the start of
// the next key.
PostingBlock::PostingBlock(std::vector<std::span<const IndexKey>> members) : starts_(kKeyCount + 1) {
  uint32_t* const cursors = starts_.data() + 1;
  for (const std::span<const IndexKey> keys : members) {
    for (const IndexKey key : keys) ++cursors[key];
  }

  uint32_t total = 0;
  for (size_t key = 0; key < kKeyCount; ++key) total += std::exchange(cursors[key], total);

  positions_ = std::make_unique_for_overwrite<Position[]>(total);
  prefer_huge_pages(positions_.get(), total * sizeof(Position));
  Position* const out = positions_.get();
  for (size_t end = kStripeWidth; end <= kKeyCount; end += kStripeWidth) {
    // One sweep brings the stripe into the cache far faster than the scattered writes would.
    std::fill(out + cursors[end - kStripeWidth], out + (end < kKeyCount ? cursors[end] : total), 0);
    take_keys_below(end, members,
                    [=](IndexKey key, size_t member) { out[cursors[key]++] = static_cast<Position>(member); });
  }
}

// The lists lie all over memory. Copying them together before counting lets the waits for it overlap, which halves the
// time.
void PostingBlock::count_hits(std::span<const IndexKey> keys, std::span<uint16_t> counts) const {
  constexpr size_t kListsAhead = 8;
  std::vector<std::span<const Position>> lists(keys.size() + kListsAhead);
  size_t total = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    lists[i] = holders_of(keys[i]);
    total += lists[i].size();
  }

  const auto hits = std::make_unique_for_overwrite<Position[]>(total);
  Position* out = hits.get();
  for (size_t i = 0; i < keys.size(); ++i) {
    prefetch(lists[i + kListsAhead]);
    out = std::copy(lists[i].begin(), lists[i].end(), out);
  }

#pragma GCC unroll 8
  for (size_t i = 0; i < total; ++i) ++counts[hits[i]];
}

}  // namespace vesk
