#include "index/slot_lists.h"

#include "base/containers.h"

namespace vesk {
namespace {

// Both are ascending. The stretches between the leaving slots move as blocks.
void erase_slots(std::vector<Slot>& list, std::span<const Slot> leaving) {
  auto kept_end = std::ranges::lower_bound(list, leaving.front());
  auto unread = kept_end;
  for (const Slot slot : leaving) {
    const auto found = std::lower_bound(unread, list.end(), slot);
    if (found == list.end() || *found != slot) continue;
    kept_end = kept_end == unread ? found : std::copy(unread, found, kept_end);
    unread = found + 1;
  }
  list.erase(kept_end, unread);
}

}  // namespace

std::span<const Slot> SlotLists::find(std::string_view key) const {
  const auto* list = find_value(lists_, key);
  return list ? std::span<const Slot>(*list) : std::span<const Slot>();
}

void SlotLists::add(std::string_view key, Slot slot) {
  auto* list = find_value(lists_, key);
  if (!list) list = &lists_[std::string(key)];
  const auto place = list->empty() || list->back() < slot ? list->end() : std::ranges::lower_bound(*list, slot);
  if (place == list->end() || *place != slot) list->insert(place, slot);
}

void SlotLists::remove(Entries entries) {
  HashMap<std::string, std::vector<Slot>> leaving;
  for (auto& [key, slot] : entries) leaving[std::move(key)].push_back(slot);

  for (auto& [key, slots] : leaving) {
    const auto list = lists_.find(key);
    if (list == lists_.end()) continue;
    sort_unique(slots);
    erase_slots(list->second, slots);
    if (list->second.empty() && empty_keys_ == EmptyKeys::Drop) lists_.erase(list);
  }
}

void SlotLists::drop_empty_keys() {
  boost::unordered::erase_if(lists_, [](const auto& entry) { return entry.second.empty(); });
}

}  // namespace vesk
