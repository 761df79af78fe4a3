#include "maintenance/tag_groups.h"

#include "base/hash_map.h"
#include "base/number.h"
#include "table/record_table.h"

namespace vesk {
namespace {

// Numbers keys in the order in which they are first seen.
template <class Key>
uint32_t number_of(HashMap<Key, uint32_t>& numbers, Key key) {
  return numbers.try_emplace(std::move(key), static_cast<uint32_t>(numbers.size())).first->second;
}

}  // namespace

TagGroups::TagGroups(const RecordTable& table, std::span<const Slot> slots) : group_of_(table.slot_limit(), kNoGroup) {
  std::vector<Group> singles = number_tags(table, slots);
  HashMap<std::tuple<uint32_t, uint32_t, std::vector<TagNumber>>, uint32_t> group_numbers;
  for (size_t i = 0; i < slots.size(); ++i) {
    Group& single = singles[i];
    std::erase_if(single.common_tags, [&](TagNumber tag) { return carriers_[tag].size() == 1; });
    const uint32_t number = number_of(group_numbers, {single.namespace_number, single.tag_count, single.common_tags});
    if (number == groups_.size()) groups_.push_back(std::move(single));
    groups_[number].members.push_back(slots[i]);
    group_of_[slots[i]] = number;
  }
}

// Fills in the carriers, and gives each record a group of its own that lists all its tags and no member.
std::vector<TagGroups::Group> TagGroups::number_tags(const RecordTable& table, std::span<const Slot> slots) {
  HashMap<std::string_view, uint32_t> namespace_numbers;
  HashMap<std::pair<uint32_t, std::string_view>, TagNumber> tag_numbers;
  std::vector<Group> singles;
  singles.reserve(slots.size());
  for (const Slot slot : slots) {
    const Record& record = table.at(slot);
    Group& single = singles.emplace_back();
    single.namespace_number = number_of<std::string_view>(namespace_numbers, record.namespace_name);
    for (const std::string& tag : record.tags) {
      single.common_tags.push_back(number_of(tag_numbers, {single.namespace_number, tag}));
    }
    sort_unique(single.common_tags);
    single.tag_count = static_cast<uint32_t>(single.common_tags.size());
    carriers_.resize(tag_numbers.size());
    for (const TagNumber tag : single.common_tags) carriers_[tag].push_back(slot);
  }
  return singles;
}

uint32_t shared_tag_count(const TagGroups::Group& a, const TagGroups::Group& b) {
  uint32_t shared = 0;
  auto other = b.common_tags.begin();
  for (const TagGroups::TagNumber tag : a.common_tags) {
    while (other != b.common_tags.end() && *other < tag) ++other;
    shared += other != b.common_tags.end() && *other == tag;
  }
  return shared;
}

float tag_set_jaccard(const TagGroups::Group& a, const TagGroups::Group& b) {
  if (a.tag_count == 0 && b.tag_count == 0) return 1.0f;
  const uint32_t shared = shared_tag_count(a, b);
  return ratio(shared, a.tag_count + b.tag_count - shared);
}

}  // namespace vesk
