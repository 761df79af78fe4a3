#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "maintenance/tag_groups.h"

namespace vesk {

// Counts the records that carry some of a set of tags, 64 records at a time, and apart for each cohort of records.
class OverlapCounter {
 public:
  struct Overlap {
    uint32_t one_tag = 0;  // The records with exactly one of the tags.
    uint32_t several_tags = 0;
  };

  // Each of the grouped records is in one cohort. The groups must outlive the counter.
  OverlapCounter(const TagGroups& groups, std::span<const std::vector<Slot>> cohorts, Slot slot_limit);

  // By cohort. The tags are distinct.
  std::vector<Overlap> count(std::span<const TagGroups::TagNumber> tags);

 private:
  using Bitmap = std::vector<uint64_t>;

  void mark_one_by_one(TagGroups::TagNumber tag, Bitmap& once, Bitmap& twice) const;

  const TagGroups& groups_;
  std::vector<size_t> bit_of_;          // By slot. Each cohort has a stretch of whole words.
  std::vector<size_t> first_words_{0};  // By cohort, and then the end of the last.
  std::vector<Bitmap> bitmaps_;         // By tag. Empty for a tag with fewer carriers than a bitmap has words.
  Bitmap once_;
  Bitmap twice_;
};

}  // namespace vesk
