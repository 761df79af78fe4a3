#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// A sparse distributed representation (SDR) of a text: one hashed bit or a few for each of its character n-grams.
namespace vesk {

// Ascending and distinct.
using SdrBits = std::vector<uint16_t>;
using SharedSdrBits = std::shared_ptr<const SdrBits>;

enum class SdrRegion { Core, General };
enum class LetterCase { Fold, Keep };

SdrBits encode_sdr(std::string_view text, SdrRegion region = SdrRegion::General,
                   LetterCase letter_case = LetterCase::Fold);

// Collects the bits that any of several lists holds.
class SdrUnion {
 public:
  void add(const SdrBits& bits);
  SdrBits bits() const;

 private:
  std::array<uint64_t, (1 << 16) / 64> bitmap_{};
};

// Shared bits over all bits; 0 when either list is empty.
float sdr_tanimoto(const SdrBits& a, const SdrBits& b);
// The same from counts, for a caller that compares one list with many through a KeySet.
float tanimoto_of_counts(size_t shared, size_t size_a, size_t size_b);

}  // namespace vesk
