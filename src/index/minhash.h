#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vesk {

// Summarises the set of a text's 3-byte windows, its shingles. Two signatures agree in a position, or band, about as
// often as the two sets overlap.
inline constexpr size_t kBands = 128;
using MinHashSignature = std::array<uint32_t, kBands>;

uint32_t agreeing_bands(const MinHashSignature& a, const MinHashSignature& b);

class MinHasher {
 public:
  // Band i holds the least (shingle * coeff_a[i] + coeff_b[i]) mod kPrime.
  static constexpr uint32_t kPrime = 0x7fffffff;
  using Coefficients = std::array<uint32_t, kBands>;

  // Draws the coefficients at random.
  MinHasher();

  // Letter case, and what stands between the words, make no difference. Nothing for a text without letters or digits.
  std::optional<MinHashSignature> signature(std::string_view text) const;

 private:
  Coefficients coeff_a_;
  Coefficients coeff_b_;
};

}  // namespace vesk
