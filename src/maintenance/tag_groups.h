#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "index/slot.h"

namespace vesk {

class RecordTable;

// Sorts some records into groups whose members overlap with any other record in just the same tags, so that a rule
// about pairs of records can be applied to pairs of groups. Records of different namespaces have no tag in common.
class TagGroups {
 public:
  // One tag within one namespace.
  using TagNumber = uint32_t;

  struct Group {
    uint32_t namespace_number = 0;
    uint32_t tag_count = 0;              // Each member has this many distinct tags.
    std::vector<TagNumber> common_tags;  // Those that another of the records has too, ascending.
    std::vector<Slot> members;
  };

  // Groups and members keep the order of `slots`.
  TagGroups(const RecordTable& table, std::span<const Slot> slots);

  std::span<const Group> groups() const { return groups_; }
  // Null for a record that is not one of the given.
  const Group* group_of(Slot slot) const { return group_of_[slot] == kNoGroup ? nullptr : &groups_[group_of_[slot]]; }

  // Every tag's number is below this.
  size_t tag_limit() const { return carriers_.size(); }
  std::span<const Slot> carriers(TagNumber tag) const { return carriers_[tag]; }

 private:
  static constexpr uint32_t kNoGroup = UINT32_MAX;

  std::vector<Group> number_tags(const RecordTable& table, std::span<const Slot> slots);

  std::vector<Group> groups_;
  std::vector<uint32_t> group_of_;
  std::vector<std::vector<Slot>> carriers_;
};

// How many tags two different records of these groups share.
uint32_t shared_tag_count(const TagGroups::Group& a, const TagGroups::Group& b);
// Their shared tags as a share of all their tags; 1 when neither has any.
float tag_set_jaccard(const TagGroups::Group& a, const TagGroups::Group& b);

}  // namespace vesk
