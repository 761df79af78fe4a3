#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "index/duplicate_table.h"
#include "index/minhash.h"
#include "index/postings.h"
#include "index/slot.h"

namespace vesk {

// Finds the records whose text is nearly the same as a given one. A similarity is the share of positions in which two
// signatures agree. Its const functions may run in several threads at once.
class NgramIndex {
 public:
  // Draws fresh coefficients, so signatures of two indexes cannot be compared.
  NgramIndex() = default;

  // Nothing for a text without letters or digits.
  std::optional<MinHashSignature> signature(std::string_view text) const;
  // Null for a slot that is not indexed. The pointer lasts until the next insertion.
  const MinHashSignature* signature_of(Slot slot) const;

  // The slot must not be indexed.
  void ngram_add(Slot slot, const MinHashSignature& signature);
  // Indexes the texts of many slots at once, none of which may be indexed; a text without letters or digits is left
  // out. The signatures are computed on several threads, so `text_of` must be safe to call from any of them.
  void ngram_add(std::span<const Slot> slots, const std::function<std::string_view(Slot)>& text_of);
  // Slots that are not indexed are passed over.
  void ngram_remove(std::span<const Slot> slots);

  // At most `limit` admitted records, best first.
  std::vector<ScoredSlot> ngram_query(const MinHashSignature& query, uint64_t limit, const Admit& admit) const;
  // Every record with a similarity of 0.85 or more, best first.
  std::vector<ScoredSlot> near_duplicates(const MinHashSignature& query) const;
  // Those of one indexed record that are in higher slots, ascending. Asking for every slot gives each pair once.
  std::vector<Slot> later_duplicates_of(Slot slot) const;
  // Whether any record has a similarity of 0.2 or more.
  bool resembles_any(const MinHashSignature& query) const;

 private:
  Postings::KeysOf keys_of() const;

  MinHasher hasher_;
  std::vector<MinHashSignature> signatures_;  // By slot.
  Postings postings_;
  DuplicateTable duplicates_;
};

}  // namespace vesk
