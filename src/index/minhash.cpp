#include "index/minhash.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/cpu.h"
#include "base/random.h"
#include "base/seam.h"
#include "base/text.h"

namespace vesk {
namespace {

constexpr uint32_t kPrime = MinHasher::kPrime;
constexpr size_t kShingleBytes = 3;

MinHasher::Coefficients draw_coefficients(uint32_t least) {
  std::array<uint64_t, kBands> draws;
  Seam<RandomSource>::get().fill(draws.data(), sizeof draws);
  MinHasher::Coefficients coefficients;
  for (size_t band = 0; band < kBands; ++band) coefficients[band] = least + draws[band] % (kPrime - least);
  return coefficients;
}

// Repeats stay: they change no minimum, and cost less than finding them.
std::vector<uint32_t> ngram_shingles(std::string_view words) {
  const size_t width = std::min(words.size(), kShingleBytes);
  std::vector<uint32_t> shingles(words.size() - width + 1);
  for (size_t i = 0; i < shingles.size(); ++i) shingles[i] = XXH3_64bits(&words[i], width) & kPrime;
  return shingles;
}

VESK_FOR_EACH_CPU MinHashSignature minhash_signature(const std::vector<uint32_t>& shingles,
                                                     const MinHasher::Coefficients& coeff_a,
                                                     const MinHasher::Coefficients& coeff_b) {
  MinHashSignature least;
  least.fill(kPrime);
  for (const uint32_t shingle : shingles) {
    for (size_t band = 0; band < kBands; ++band) {
      // The prime is 2^31 - 1, so the high and low 31 bits add up to the remainder, or to the prime more.
      const uint64_t value = uint64_t{shingle} * coeff_a[band] + coeff_b[band];
      const uint32_t folded = (static_cast<uint32_t>(value) & kPrime) + static_cast<uint32_t>(value >> 31);
      const uint32_t reduced = folded - kPrime;
      const uint32_t remainder = reduced < folded ? reduced : folded;
      least[band] = remainder < least[band] ? remainder : least[band];
    }
  }
  return least;
}

}  // namespace

uint32_t agreeing_bands(const MinHashSignature& a, const MinHashSignature& b) {
  uint32_t agreeing = 0;
  for (size_t band = 0; band < kBands; ++band) agreeing += a[band] == b[band];
  return agreeing;
}

MinHasher::MinHasher() : coeff_a_(draw_coefficients(1)), coeff_b_(draw_coefficients(0)) {}

std::optional<MinHashSignature> MinHasher::signature(std::string_view text) const {
  const std::string words = join(runs_of(to_lower(text), is_alphanumeric), " ");
  if (words.empty()) return std::nullopt;
  return minhash_signature(ngram_shingles(words), coeff_a_, coeff_b_);
}

}  // namespace vesk
