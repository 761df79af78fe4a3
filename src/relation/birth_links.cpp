#include "relation/birth_links.h"

#include "record/conventions.h"

namespace vesk {
namespace {

constexpr float kCausalWeight = 0.7f;
// A record gets no associative link once it holds this many links of any type.
constexpr size_t kLinkLimit = 50;

using TagLists = std::vector<std::span<const Slot>>;

// Rarest first, since a rare tag says more about two records than a common one.
TagLists lists_of_tags(const RecordTable& table, const Strings& tags) {
  TagLists lists;
  for (const std::string& tag : tags) lists.push_back(table.labels().with_tag(tag));
  std::ranges::stable_sort(lists, {}, &std::span<const Slot>::size);
  return lists;
}

float associative_weight(const TagLists& lists, Slot partner) {
  const auto shared_tags =
      std::ranges::count_if(lists, [&](auto list) { return std::ranges::binary_search(list, partner); });
  return std::min(0.2f + 0.15f * static_cast<float>(shared_tags), 0.8f);
}

// Enough records to fill the links, newest first, without looking at all the records of a common tag.
std::vector<Slot> associative_partners(const RecordTable& table, const Record& record, const TagLists& lists,
                                       std::optional<Slot> cause) {
  const Admit in_namespace = table.labels().in_namespaces({{record.namespace_name}});
  std::vector<Slot> partners;
  size_t link_count = record.links.size();
  for (const auto list : lists) {
    for (auto slot = list.rbegin(); slot != list.rend() && link_count < kLinkLimit; ++slot) {
      if (!in_namespace(*slot) || contains(partners, *slot)) continue;
      partners.push_back(*slot);
      if (*slot != cause) ++link_count;
    }
  }
  return partners;
}

}  // namespace

std::vector<BackLink> add_birth_links(const RecordTable& table, Record& record) {
  std::optional<Slot> cause;
  if (record.caused_by_id) {
    add_connection(record, *record.caused_by_id, link_types::kCausal, kCausalWeight);
    cause = table.slot_of(*record.caused_by_id);
  }

  const TagLists lists = lists_of_tags(table, record.tags);
  std::vector<Slot> partners = associative_partners(table, record, lists, cause);
  // In the order of the links, so that each is added at the end.
  std::ranges::sort(partners, {}, [&](Slot slot) -> const std::string& { return table.at(slot).id; });
  record.links.reserve(record.links.size() + partners.size());

  std::vector<BackLink> back_links;
  for (const Slot slot : partners) {
    const Record& partner = table.at(slot);
    const float weight = associative_weight(lists, slot);
    add_connection(record, partner.id, link_types::kAssociative, weight);
    const size_t partner_links = partner.links.size() + (slot == cause ? 1 : 0);
    if (partner_links < kLinkLimit) back_links.push_back({slot, link_types::kAssociative, weight});
  }
  // Last, so that an associative link from the cause takes its place.
  if (cause) back_links.push_back({*cause, link_types::kCausal, kCausalWeight});
  return back_links;
}

void add_back_link(RecordState& record, std::string_view newcomer_id, const BackLink& link) {
  if (!record.links.find(newcomer_id)) add_connection(record, newcomer_id, link.type, link.weight);
}

}  // namespace vesk
