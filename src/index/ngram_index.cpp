#include "index/ngram_index.h"

#include <algorithm>
#include <iterator>

#include "base/containers.h"
#include "base/number.h"
#include "base/parallel.h"

namespace vesk {
namespace {

constexpr uint32_t kFewestResembling = 26;

// Each band has its own range of keys, into which its values are folded. Equal values give equal keys, so a count of
// shared keys is never below the count of agreeing bands; it is rarely above, and the signatures then decide.
IndexKeys band_keys(const MinHashSignature& signature) {
  constexpr size_t kKeysPerBand = kKeyCount / kBands;
  IndexKeys keys(kBands);
  for (size_t band = 0; band < kBands; ++band) {
    keys[band] = static_cast<IndexKey>(band * kKeysPerBand + signature[band] % kKeysPerBand);
  }
  return keys;
}

}  // namespace

std::optional<MinHashSignature> NgramIndex::signature(std::string_view text) const { return hasher_.signature(text); }

const MinHashSignature* NgramIndex::signature_of(Slot slot) const {
  return postings_.contains(slot) ? &signatures_[slot] : nullptr;
}

void NgramIndex::ngram_add(Slot slot, const MinHashSignature& signature) {
  if (slot < signatures_.size()) {
    signatures_[slot] = signature;
  } else {
    signatures_.resize(size_t{slot} + 1, signature);
  }
  duplicates_.insert(slot, signatures_);
  postings_.insert({&slot, 1}, keys_of());
}

void NgramIndex::ngram_add(std::span<const Slot> slots, const std::function<std::string_view(Slot)>& text_of) {
  constexpr size_t kLeastTextsPerThread = 4096;
  std::vector<std::optional<MinHashSignature>> computed(slots.size());
  in_parallel(slots.size(), kLeastTextsPerThread, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) computed[i] = signature(text_of(slots[i]));
  });

  std::vector<Slot> members;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (!computed[i]) continue;
    const Slot slot = slots[i];
    if (slot >= signatures_.size()) signatures_.resize(size_t{slot} + 1);
    signatures_[slot] = *computed[i];
    members.push_back(slot);
  }
  for (const Slot slot : members) duplicates_.insert(slot, signatures_);
  postings_.insert(members, keys_of());
}

void NgramIndex::ngram_remove(std::span<const Slot> slots) {
  std::vector<Slot> members;
  std::ranges::copy_if(slots, std::back_inserter(members), [&](Slot slot) { return postings_.contains(slot); });
  sort_unique(members);
  for (const Slot slot : members) duplicates_.remove(slot, signatures_[slot]);
  postings_.remove(members, keys_of());
}

std::vector<ScoredSlot> NgramIndex::ngram_query(const MinHashSignature& query, uint64_t limit,
                                                const Admit& admit) const {
  const auto recount = [&](Slot slot) { return agreeing_bands(query, signatures_[slot]); };
  std::vector<ScoredSlot> matches = postings_.most_hit(band_keys(query), limit, admit, keys_of(), recount);
  for (ScoredSlot& match : matches) match.score = ratio(match.score, kBands);
  return matches;
}

std::vector<ScoredSlot> NgramIndex::near_duplicates(const MinHashSignature& query) const {
  std::vector<ScoredSlot> matches;
  for (const Slot slot : duplicates_.candidates(query)) {
    const uint32_t agreeing = agreeing_bands(query, signatures_[slot]);
    if (agreeing >= DuplicateTable::kFewestAgreeing) matches.push_back({slot, ratio(agreeing, kBands)});
  }
  std::ranges::sort(matches, ranks_before);
  return matches;
}

std::vector<Slot> NgramIndex::later_duplicates_of(Slot slot) const {
  const MinHashSignature* own = signature_of(slot);
  if (!own) return {};
  std::vector<Slot> duplicates = duplicates_.candidates(*own);
  std::erase_if(duplicates, [&](Slot other) {
    return other <= slot || agreeing_bands(*own, signatures_[other]) < DuplicateTable::kFewestAgreeing;
  });
  return duplicates;
}

bool NgramIndex::resembles_any(const MinHashSignature& query) const {
  bool found = false;
  postings_.scan(band_keys(query), kFewestResembling, [&](Slot slot, uint32_t /*hits*/) -> uint32_t {
    found = agreeing_bands(query, signatures_[slot]) >= kFewestResembling;
    return found ? kBands + 1 : kFewestResembling;
  });
  return found;
}

Postings::KeysOf NgramIndex::keys_of() const {
  return [this](Slot slot) { return std::make_shared<const IndexKeys>(band_keys(signatures_[slot])); };
}

}  // namespace vesk
