#include "maintenance/overlap_counter.h"

#include <algorithm>
#include <bit>

#include "base/cpu.h"

namespace vesk {
namespace {

constexpr size_t kWordBits = 64;

VESK_FOR_EACH_CPU void mark_all(std::span<const uint64_t> bits, uint64_t* once, uint64_t* twice) {
  for (size_t word = 0; word < bits.size(); ++word) {
    twice[word] |= once[word] & bits[word];
    once[word] |= bits[word];
  }
}

VESK_FOR_EACH_CPU uint32_t count_bits(std::span<const uint64_t> words) {
  uint32_t count = 0;
  for (const uint64_t word : words) count += static_cast<uint32_t>(std::popcount(word));
  return count;
}

}  // namespace

OverlapCounter::OverlapCounter(const TagGroups& groups, std::span<const std::vector<Slot>> cohorts, Slot slot_limit)
    : groups_(groups), bit_of_(slot_limit), bitmaps_(groups.tag_limit()) {
  for (const std::vector<Slot>& cohort : cohorts) {
    size_t bit = first_words_.back() * kWordBits;
    for (const Slot slot : cohort) bit_of_[slot] = bit++;
    first_words_.push_back((bit + kWordBits - 1) / kWordBits);
  }
  const size_t words = first_words_.back();
  once_.resize(words);
  twice_.resize(words);

  for (TagGroups::TagNumber tag = 0; tag < groups.tag_limit(); ++tag) {
    if (groups.carriers(tag).size() < words) continue;
    bitmaps_[tag].resize(words);
    mark_one_by_one(tag, bitmaps_[tag], twice_);
  }
}

std::vector<OverlapCounter::Overlap> OverlapCounter::count(std::span<const TagGroups::TagNumber> tags) {
  std::ranges::fill(once_, 0);
  std::ranges::fill(twice_, 0);
  for (const TagGroups::TagNumber tag : tags) {
    if (bitmaps_[tag].empty()) {
      mark_one_by_one(tag, once_, twice_);
    } else {
      mark_all(bitmaps_[tag], once_.data(), twice_.data());
    }
  }

  std::vector<Overlap> overlaps;
  for (size_t cohort = 0; cohort + 1 < first_words_.size(); ++cohort) {
    const size_t first = first_words_[cohort];
    const size_t words = first_words_[cohort + 1] - first;
    const uint32_t several = count_bits({&twice_[first], words});
    overlaps.push_back({count_bits({&once_[first], words}) - several, several});
  }
  return overlaps;
}

void OverlapCounter::mark_one_by_one(TagGroups::TagNumber tag, Bitmap& once, Bitmap& twice) const {
  for (const Slot slot : groups_.carriers(tag)) {
    const size_t word = bit_of_[slot] / kWordBits;
    const uint64_t bit = uint64_t{1} << (bit_of_[slot] % kWordBits);
    twice[word] |= once[word] & bit;
    once[word] |= bit;
  }
}

}  // namespace vesk
