#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "index/keys.h"

namespace vesk {

// For each key, which of a fixed group of members hold it. A member is known by its position in the group.
class PostingBlock {
 public:
  using Position = uint16_t;

  explicit PostingBlock(std::vector<std::span<const IndexKey>> members);

  // Adds to counts[position] the number of these keys that the member holds.
  void count_hits(std::span<const IndexKey> keys, std::span<uint16_t> counts) const;

 private:
  std::span<const Position> holders_of(IndexKey key) const {
    return {positions_.get() + starts_[key], positions_.get() + starts_[key + 1]};
  }

  std::vector<uint32_t> starts_;
  std::unique_ptr<Position[]> positions_;
};

}  // namespace vesk
