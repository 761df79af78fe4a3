#include "index/duplicate_table.h"

#include <bit>

#include "base/containers.h"
#include "base/hash.h"

namespace vesk {

void DuplicateTable::insert(Slot slot, std::span<const MinHashSignature> signatures) {
  links_.resize(signatures.size());
  if (signatures.size() > buckets_per_group_) grow(signatures);
  link(slot, signatures[slot]);
}

void DuplicateTable::remove(Slot slot, const MinHashSignature& signature) {
  const auto buckets = buckets_of(signature);
  for (size_t group = 0; group < kGroups; ++group) {
    const auto [previous, next] = links_[slot][group];
    (previous == kNoSlot ? heads_[buckets[group]] : links_[previous][group].next) = next;
    if (next != kNoSlot) links_[next][group].previous = previous;
  }
}

std::vector<Slot> DuplicateTable::candidates(const MinHashSignature& query) const {
  const auto buckets = buckets_of(query);
  std::vector<Slot> slots;
  for (size_t group = 0; group < kGroups; ++group) {
    for (Slot slot = heads_[buckets[group]]; slot != kNoSlot; slot = links_[slot][group].next) slots.push_back(slot);
  }
  sort_unique(slots);
  return slots;
}

std::array<size_t, DuplicateTable::kGroups> DuplicateTable::buckets_of(const MinHashSignature& signature) const {
  constexpr size_t kGroupBands = kBands / kGroups;
  std::array<size_t, kGroups> buckets;
  for (size_t group = 0; group < kGroups; ++group) {
    const auto* bytes = reinterpret_cast<const char*>(&signature[group * kGroupBands]);
    const uint64_t hash = xxh3({bytes, kGroupBands * sizeof signature[0]});
    buckets[group] = group * buckets_per_group_ + (hash & (buckets_per_group_ - 1));
    __builtin_prefetch(&heads_[buckets[group]]);
  }
  return buckets;
}

void DuplicateTable::link(Slot slot, const MinHashSignature& signature) {
  const auto buckets = buckets_of(signature);
  for (size_t group = 0; group < kGroups; ++group) {
    Slot& head = heads_[buckets[group]];
    links_[slot][group] = {kNoSlot, head};
    if (head != kNoSlot) links_[head][group].previous = slot;
    head = slot;
  }
}

void DuplicateTable::grow(std::span<const MinHashSignature> signatures) {
  // Every member is in one chain of the first group.
  std::vector<Slot> members;
  for (const Slot head : std::span(heads_).first(buckets_per_group_)) {
    for (Slot slot = head; slot != kNoSlot; slot = links_[slot][0].next) members.push_back(slot);
  }

  buckets_per_group_ = std::bit_ceil(signatures.size());
  heads_.assign(kGroups * buckets_per_group_, kNoSlot);
  for (const Slot slot : members) link(slot, signatures[slot]);
}

}  // namespace vesk
