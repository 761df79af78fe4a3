#include "index/posting_block.h"

#include <utility>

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

  positions_.reset(new Position[total]);
  Position* const out = positions_.get();
  for (size_t end = kStripeWidth; end <= kKeyCount; end += kStripeWidth) {
    take_keys_below(end, members,
                    [=](IndexKey key, size_t member) { out[cursors[key]++] = static_cast<Position>(member); });
  }
}

void PostingBlock::count_hits(std::span<const IndexKey> keys, std::span<uint16_t> counts) const {
  constexpr size_t kKeysAhead = 8;
  for (const IndexKey key : keys) __builtin_prefetch(&starts_[key]);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i + kKeysAhead < keys.size()) prefetch(holders_of(keys[i + kKeysAhead]));
#pragma GCC unroll 4
    for (const Position position : holders_of(keys[i])) ++counts[position];
  }
}

}  // namespace vesk
