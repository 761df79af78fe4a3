#include "recall/activation.h"

#include "record/conventions.h"

namespace vesk {
namespace {

constexpr size_t kLeadingHits = 10;
constexpr float kCoactivationRate = 0.05f;

std::vector<Slot> live_slots(const RecordTable& table, const auto& ids) {
  std::vector<Slot> slots;
  for (const std::string_view id : ids) {
    if (const auto slot = table.slot_of(id)) slots.push_back(*slot);
  }
  return slots;
}

void strengthen_link(RecordTable& table, Slot a, Slot b, std::optional<std::string_view> type_if_none) {
  Link& forth = table.touch(a).links.find_or_add(table.at(b).id);
  Link& back = table.touch(b).links.find_or_add(table.at(a).id);
  const float weight = std::min(forth.weight + (1.0f - forth.weight) * kCoactivationRate, 1.0f);
  for (Link* side : {&forth, &back}) {
    // A link may be strong in one direction only, and being recalled must not weaken it.
    side->weight = std::max(side->weight, weight);
    if (type_if_none && !side->type()) side->set_type(*type_if_none);
  }
}

uint64_t strengthen_pairs(RecordTable& table, const std::vector<Slot>& slots,
                          std::optional<std::string_view> type_if_none) {
  uint64_t pairs = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    for (size_t j = i + 1; j < slots.size(); ++j) {
      if (table.at(slots[i]).namespace_name != table.at(slots[j]).namespace_name) continue;
      strengthen_link(table, slots[i], slots[j], type_if_none);
      ++pairs;
    }
  }
  return pairs;
}

}  // namespace

std::vector<std::string_view> leading_ids(const RecallHits& hits) {
  std::vector<std::string_view> ids;
  for (size_t i = 0; i < std::min(hits.size(), kLeadingHits); ++i) ids.emplace_back(hits[i].record.id);
  return ids;
}

Activation activation_at(std::span<const std::string_view> ids, double at) {
  return {.ids = {ids.begin(), ids.end()}, .at = at};
}

void activate_together(RecordTable& table, const Activation& activation) noexcept {
  const std::vector<Slot> slots = live_slots(table, activation.ids);
  for (const Slot slot : slots) activate_record(table.touch(slot), activation.at);
  strengthen_pairs(table, slots, std::nullopt);
}

uint64_t link_session(RecordTable& table, const StringSet& ids) {
  return strengthen_pairs(table, live_slots(table, ids), link_types::kCoactivation);
}

}  // namespace vesk
