#include "index/sdr_index.h"

#include <algorithm>
#include <limits>

#include "base/containers.h"
#include "base/number.h"
#include "base/spare_threads.h"

namespace vesk {
namespace {

// A long query finds its candidates through its rarest bits alone.
constexpr size_t counted_bits(uint64_t top_k) { return top_k <= 5 ? 128 : top_k <= 25 ? 256 : 512; }

constexpr uint64_t kCandidatesPerResult = 20;
constexpr uint64_t kMostCandidates = 500;

}  // namespace

void SdrIndex::insert_record(Slot slot, SharedSdrBits bits) {
  const uint32_t number = postings_.contains(slot) ? entries_[slot].number : take_number();
  remove_record({&slot, 1});
  enter(slot, std::move(bits), number);
  postings_.insert({&slot, 1}, keys_of());
}

void SdrIndex::remove_record(std::span<const Slot> slots) {
  postings_.remove(slots, keys_of());
  for (const Slot slot : slots) {
    const SharedSdrBits bits = bits_of(slot);
    if (!bits) continue;
    for (const uint16_t bit : *bits) --holders_[bit];
    entries_[slot] = {};
  }
}

SharedSdrBits SdrIndex::bits_of(Slot slot) const { return slot < entries_.size() ? entries_[slot].bits : nullptr; }

std::vector<ScoredSlot> SdrIndex::best_matches(const SdrBits& query, uint64_t top_k, const Admit& admit) const {
  const uint64_t candidates = std::min(saturating_mul(top_k, kCandidatesPerResult), kMostCandidates);
  std::vector<ScoredSlot> matches =
      postings_.most_hit(rarest_bits(query, counted_bits(top_k)), candidates, admit, keys_of());

  std::vector<std::span<const IndexKey>> lists;
  for (const ScoredSlot& match : matches) lists.emplace_back(*entries_[match.slot].bits);
  const KeySet query_set(query);
  // The candidates' bits lie all over memory, and two threads wait for them in half the time.
  const auto score = [&](size_t begin, size_t end) {
    constexpr size_t kPrefetchedBytes = 2048;
    for (size_t i = begin; i < end; ++i) {
      if (i + 1 < end) prefetch(lists[i + 1], kPrefetchedBytes);
      matches[i].score = tanimoto_of_counts(query_set.count_shared(lists[i]), query.size(), lists[i].size());
    }
  };
  constexpr size_t kFewestToShare = 64;
  if (matches.size() < kFewestToShare) {
    score(0, matches.size());
  } else {
    const size_t half = matches.size() / 2;
    side_by_side([&] { score(0, half); }, [&] { score(half, matches.size()); });
  }

  sort_descending(matches, &ScoredSlot::score);
  keep_first(matches, top_k);
  return matches;
}

// Everything that an insertion changes but the postings.
void SdrIndex::enter(Slot slot, SharedSdrBits bits, uint32_t number) {
  if (slot >= entries_.size()) entries_.resize(size_t{slot} + 1);
  for (const uint16_t bit : *bits) ++holders_[bit];
  entries_[slot] = {std::move(bits), number};
}

// When the numbers run out, the records are numbered again from 0.
uint32_t SdrIndex::take_number() {
  if (next_number_ == std::numeric_limits<uint32_t>::max()) {
    next_number_ = 0;
    for (const Slot slot : slots_by_number()) entries_[slot].number = next_number_++;
  }
  return next_number_++;
}

std::vector<Slot> SdrIndex::slots_by_number() const {
  std::vector<Slot> slots;
  for (Slot slot = 0; slot < entries_.size(); ++slot) {
    if (entries_[slot].bits) slots.push_back(slot);
  }
  std::ranges::sort(slots, {}, [&](Slot slot) { return entries_[slot].number; });
  return slots;
}

Postings::KeysOf SdrIndex::keys_of() const {
  return [this](Slot slot) { return entries_[slot].bits; };
}

// In no order. Bits that no record has are left out; among equally rare ones the lower wins.
std::vector<IndexKey> SdrIndex::rarest_bits(const SdrBits& query, size_t limit) const {
  std::vector<uint64_t> ranked;
  for (const uint16_t bit : query) {
    if (holders_[bit] != 0) ranked.push_back(uint64_t{holders_[bit]} * kKeyCount + bit);
  }
  if (ranked.size() > limit) std::ranges::nth_element(ranked, ranked.begin() + static_cast<std::ptrdiff_t>(limit));
  keep_first(ranked, limit);

  std::vector<IndexKey> bits;
  for (const uint64_t rank : ranked) bits.push_back(static_cast<uint16_t>(rank % kKeyCount));
  return bits;
}

}  // namespace vesk
