#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "index/minhash.h"
#include "index/slot.h"

namespace vesk {

// Narrows the search for near duplicates to a few dozen records, however many there are.
//
// A near duplicate differs in at most 19 bands, so of 20 separate groups of bands it agrees in one entirely. Each
// group has a hash table, whose chains run through the slots and are linked both ways for removal.
class DuplicateTable {
 public:
  static constexpr uint32_t kFewestAgreeing = 109;

  // `signatures` is by slot, and holds the signature of this slot and of every other in the table.
  void insert(Slot slot, std::span<const MinHashSignature> signatures);
  // The slot must be in the table, under this signature.
  void remove(Slot slot, const MinHashSignature& signature);

  // Ascending, and with every near duplicate among them.
  std::vector<Slot> candidates(const MinHashSignature& query) const;

 private:
  static constexpr size_t kGroups = kBands - kFewestAgreeing + 1;
  static constexpr size_t kFewestBuckets = 64;

  struct Link {
    Slot previous;
    Slot next;
  };

  std::array<size_t, kGroups> buckets_of(const MinHashSignature& signature) const;
  void link(Slot slot, const MinHashSignature& signature);
  void grow(std::span<const MinHashSignature> signatures);

  size_t buckets_per_group_ = kFewestBuckets;
  std::vector<Slot> heads_ = std::vector<Slot>(kGroups * kFewestBuckets, kNoSlot);  // Group after group.
  std::vector<std::array<Link, kGroups>> links_;                                    // By slot.
};

}  // namespace vesk
