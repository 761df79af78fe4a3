#include "index/sdr.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "base/cpu.h"
#include "base/number.h"
#include "base/text.h"
#include "index/keys.h"

namespace vesk {
namespace {

using Bitmap = std::array<uint64_t, kKeyCount / 64>;

void set_bit(Bitmap& bitmap, uint16_t bit) { bitmap[bit / 64] |= uint64_t{1} << (bit % 64); }

// Few words hold more bits than kUsualBits. Writing that many whether or not they are there, and stepping over only
// the real ones, spares a branch that the processor cannot predict.
VESK_FOR_EACH_CPU SdrBits list_bits(const Bitmap& bitmap) {
  constexpr int kUsualBits = 4;
  constexpr uint64_t kTopBit = uint64_t{1} << 63;  // Spares the test for an empty word.
  size_t total = 0;
  for (const uint64_t word : bitmap) total += std::popcount(word);

  SdrBits bits(total + kUsualBits);
  uint16_t* out = bits.data();
  for (size_t index = 0; index < bitmap.size(); ++index) {
    uint64_t word = bitmap[index];
    uint16_t* const next = out + std::popcount(word);
    do {
#pragma GCC unroll 4
      for (int i = 0; i < kUsualBits; ++i, word &= word - 1) {
        *out++ = static_cast<uint16_t>(index * 64 + std::countr_zero(word | kTopBit));
      }
    } while (word != 0);
    out = next;
  }
  bits.resize(total);
  return bits;
}

uint64_t hash_of(std::string_view window) { return XXH3_64bits(window.data(), window.size()); }
bool has_digit(std::string_view window) { return std::ranges::any_of(window, is_ascii_digit); }

uint64_t trigram_hash(std::string_view window) {
  const uint64_t hash = hash_of(window);
  return has_digit(window) ? std::rotl(hash ^ 0x5f3759df5f3759df, 7) : hash;
}

uint64_t fourgram_hash(std::string_view window) {
  const uint64_t hash = hash_of(window);
  return has_digit(window) ? std::rotr(hash ^ 0x1234567812345678, 3) : hash;
}

// Where each character starts, and then where the text ends.
std::vector<const char*> character_bounds(std::string_view text) {
  std::vector<const char*> bounds;
  bounds.reserve(text.size() + 1);
  for (; !text.empty(); take_char(text)) bounds.push_back(text.data());
  bounds.push_back(text.data());
  return bounds;
}

// The region is a template argument so that the division by its width becomes a multiplication.
template <uint64_t Start, uint64_t End>
SdrBits encode_in_region(std::string_view text) {
  Bitmap bitmap{};
  const auto set_bits = [&](uint64_t hash, uint64_t count, uint64_t stride) {
    for (uint64_t k = 0; k < count; ++k) {
      // The general region is wider than 16 bits and folds over. Stored bits depend on that.
      set_bit(bitmap, static_cast<uint16_t>(Start + (hash + k * stride) % (End - Start)));
    }
  };

  const std::vector<const char*> bounds = character_bounds(text);
  const size_t length = bounds.size() - 1;
  for (size_t i = 0; i + 4 <= length; ++i) set_bits(fourgram_hash({bounds[i], bounds[i + 4]}), 20, 9999);
  for (size_t i = 0; i + 3 <= length; ++i) set_bits(trigram_hash({bounds[i], bounds[i + 3]}), 2, 1337);
  for (size_t i = 0; i + 2 <= length; ++i) set_bits(hash_of({bounds[i], bounds[i + 2]}), 1, 0);
  if (length <= 2) set_bits(hash_of(text), 2, 1337);
  return list_bits(bitmap);
}

}  // namespace

SdrBits encode_sdr(std::string_view text, SdrRegion region, LetterCase letter_case) {
  constexpr uint64_t kCoreEnd = 4096;
  constexpr uint64_t kGeneralEnd = 262144;

  text = trim(text);
  if (text.empty()) return {};
  const std::string units = letter_case == LetterCase::Fold ? to_lower(text) : std::string(text);
  return region == SdrRegion::Core ? encode_in_region<0, kCoreEnd>(units)
                                   : encode_in_region<kCoreEnd, kGeneralEnd>(units);
}

void SdrUnion::add(const SdrBits& bits) {
  for (const uint16_t bit : bits) set_bit(bitmap_, bit);
}

SdrBits SdrUnion::bits() const { return list_bits(bitmap_); }

float sdr_tanimoto(const SdrBits& a, const SdrBits& b) {
  return tanimoto_of_counts(KeySet(a).count_shared(b), a.size(), b.size());
}

float tanimoto_of_counts(size_t shared, size_t size_a, size_t size_b) {
  return ratio(shared, size_a + size_b - shared);
}

}  // namespace vesk
