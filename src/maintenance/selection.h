#pragma once

#include <string_view>
#include <vector>

#include "table/record_table.h"

// How the phases of maintenance pick their records. Every list is in the order of created_before.
namespace vesk {

template <class Predicate>
std::vector<Slot> slots_where(const RecordTable& table, Predicate wanted) {
  std::vector<Slot> slots = table.slots();
  std::erase_if(slots, [&](Slot slot) { return !wanted(table.at(slot)); });
  return table.oldest_first(std::move(slots));
}

inline std::vector<Slot> slots_tagged(const RecordTable& table, std::string_view tag) {
  const auto tagged = table.labels().with_tag(tag);
  return table.oldest_first({tagged.begin(), tagged.end()});
}

}  // namespace vesk
