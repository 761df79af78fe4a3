#include "index/keys.h"

#ifdef __x86_64__
#include <immintrin.h>
#endif

#include <bit>

namespace vesk {
namespace {

constexpr size_t kWordBits = 32;
constexpr size_t kWindowWords = 32;

uint32_t count_one_by_one(const uint32_t* bitmap, std::span<const IndexKey> keys) {
  uint32_t shared = 0;
#pragma GCC unroll 8
  for (const IndexKey key : keys) shared += (bitmap[key / kWordBits] >> (key % kWordBits)) & 1;
  return shared;
}

#ifdef __x86_64__
// Sixteen neighbours in a long list nearly always fall within a window of the bitmap that two registers can hold, and
// are then looked up by one permutation.
[[gnu::target("avx512f")]] uint32_t count_by_windows(const uint32_t* bitmap, std::span<const IndexKey> keys) {
  using Lanes = uint32_t __attribute__((vector_size(64)));
  constexpr size_t kLanes = 16;
  uint32_t shared = 0;
  for (; keys.size() >= kLanes; keys = keys.subspan(kLanes)) {
    const uint32_t first_word = keys[0] / kWordBits;
    if (keys[kLanes - 1] / kWordBits - first_word >= kWindowWords) {
      shared += count_one_by_one(bitmap, keys.first(kLanes));
      continue;
    }
    const auto packed = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keys.data()));
    const auto wanted = Lanes(_mm512_cvtepu16_epi32(packed));
    const __m512i words =
        _mm512_permutex2var_epi32(_mm512_loadu_si512(bitmap + first_word), __m512i((wanted >> 5) - first_word),
                                  _mm512_loadu_si512(bitmap + first_word + kLanes));
    shared += std::popcount(_mm512_test_epi32_mask(words, __m512i(1 << (wanted & 31))));
  }
  return shared + count_one_by_one(bitmap, keys);
}
#endif

}  // namespace

// The padding lets a window start at any word.
KeySet::KeySet(std::span<const IndexKey> keys) : bitmap_(kKeyCount / kWordBits + kWindowWords) {
  for (const IndexKey key : keys) bitmap_[key / kWordBits] |= uint32_t{1} << (key % kWordBits);
}

uint32_t KeySet::count_shared(std::span<const IndexKey> keys) const {
#ifdef __x86_64__
  if (__builtin_cpu_supports("avx512f")) return count_by_windows(bitmap_.data(), keys);
#endif
  return count_one_by_one(bitmap_.data(), keys);
}

}  // namespace vesk
