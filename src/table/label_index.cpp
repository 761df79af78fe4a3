#include "table/label_index.h"

#include "base/text.h"

namespace vesk {
namespace {

std::optional<uint32_t> count_if_all_lower_case(Strings tags) {
  if (!std::ranges::all_of(tags, [](const std::string& tag) { return to_lower(tag) == tag; })) return std::nullopt;
  sort_unique(tags);
  return static_cast<uint32_t>(tags.size());
}

}  // namespace

Admit LabelIndex::in_namespaces(const Namespaces& namespaces) const {
  std::vector<uint32_t> allowed;
  for (const std::string& name : namespaces.names) {
    if (const uint32_t* number = find_value(namespace_numbers_, name)) allowed.push_back(*number);
  }
  sort_unique(allowed);
  if (allowed.size() == namespace_numbers_.size()) return [](Slot) { return true; };
  return [this, allowed = std::move(allowed)](Slot slot) { return contains(allowed, slots_[slot].namespace_number); };
}

std::vector<Slot> LabelIndex::unsettled(std::string_view namespace_name) const {
  const uint32_t* number = find_value(namespace_numbers_, namespace_name);
  if (!number || unsettled_[*number].empty()) return {};
  std::vector<Slot> slots(unsettled_[*number].begin(), unsettled_[*number].end());
  std::ranges::sort(slots);
  return slots;
}

void LabelIndex::add(Slot slot, const Record& record) {
  if (slot >= slots_.size()) {
    slots_.resize(slot + 1);
    creation_times_.resize(slot + 1);
  }
  creation_times_[slot] = record.created_at;
  slots_[slot] = {.namespace_number = number_of_namespace(record.namespace_name),
                  .lower_case_tag_count = count_if_all_lower_case(record.tags)};

  for (const std::string& tag : record.tags) tags_.add(tag, slot);
  for (const Role role : kRoles) {
    const auto key = role_key(role, record);
    if (!key) continue;
    roles_[static_cast<size_t>(role)].add(*key, slot);
    slots_[slot].structural |= is_structural(role);
  }
  note_change(slot);
}

void LabelIndex::remove(std::span<const Filed> leaving) {
  SlotLists::Entries tags;
  for (const auto& [slot, record] : leaving) {
    for (const std::string& tag : record->tags) tags.emplace_back(tag, slot);
    unsettled_[slots_[slot].namespace_number].erase(slot);
    slots_[slot].structural = false;
  }
  tags_.remove(std::move(tags));
  for (const Role role : kRoles) remove_role(role, leaving);
}

void LabelIndex::remove_role(Role role, std::span<const Filed> leaving) {
  SlotLists::Entries entries;
  for (const auto& [slot, record] : leaving) {
    auto key = role_key(role, *record);
    if (!key) continue;
    // Another hub of the same key may take over, and then has members to link.
    if (is_hub(role)) {
      for (const Slot rival : with_role(role, *key)) note_change(rival);
    }
    entries.emplace_back(std::move(*key), slot);
  }
  roles_[static_cast<size_t>(role)].remove(std::move(entries));
}

void LabelIndex::note_change(Slot slot) {
  if (slots_[slot].structural) unsettled_[slots_[slot].namespace_number].insert(slot);
}

void LabelIndex::settle(std::string_view namespace_name) {
  const uint32_t* number = find_value(namespace_numbers_, namespace_name);
  if (number && !unsettled_[*number].empty()) unsettled_[*number] = HashSet<Slot>();
}

uint32_t LabelIndex::number_of_namespace(const std::string& name) {
  const auto [entry, is_new] = namespace_numbers_.try_emplace(name, static_cast<uint32_t>(unsettled_.size()));
  if (is_new) unsettled_.emplace_back();
  return entry->second;
}

}  // namespace vesk
