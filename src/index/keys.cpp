#include "index/keys.h"

namespace vesk {

KeySet::KeySet(std::span<const IndexKey> keys) : holds_(kKeyCount) {
  for (const IndexKey key : keys) holds_[key] = 1;
}

uint32_t KeySet::count_shared(std::span<const IndexKey> keys) const {
  uint32_t shared = 0;
#pragma GCC unroll 8
  for (const IndexKey key : keys) shared += holds_[key];
  return shared;
}

}  // namespace vesk
