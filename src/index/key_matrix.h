#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "index/keys.h"

namespace vesk {

// A batch of key sets, laid out so that one walk over another set counts its overlap with all of them: each key has
// a row with one bit for each set. It is large, so clear it and fill it again instead of making a new one.
class KeyMatrix {
 public:
  static constexpr size_t kCapacity = 128;
  using Counts = std::array<uint32_t, kCapacity>;

  size_t size() const { return sets_.size(); }

  // There must be room, and the keys must last until clear().
  void add(std::span<const IndexKey> keys);
  void clear();

  // How many of the keys each set holds, in the order in which the sets were added.
  Counts count_shared(std::span<const IndexKey> keys) const;

  using Row [[gnu::vector_size(kCapacity / 8)]] = uint64_t;

 private:
  std::vector<Row> rows_ = std::vector<Row>(kKeyCount);
  std::vector<std::span<const IndexKey>> sets_;
};

}  // namespace vesk
