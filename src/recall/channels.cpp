#include "recall/channels.h"

#include "base/number.h"
#include "base/text.h"

namespace vesk {
namespace {

// Bits are filed under a vesk_id, which an imported record may have taken over from the record of that id.
Slot owner_of_bits(const RecordTable& table, Slot slot) {
  if (table.labels().by_role(Role::Alias).lists().empty()) return slot;
  const Record& record = table.at(slot);
  if (record.vesk_id == record.id) return slot;
  const std::span<const Slot> claimants = table.labels().with_role(Role::Alias, record.id);
  return claimants.empty() ? slot : claimants.back();
}

StringSet lower_case_set(const auto& texts) {
  StringSet lower;
  for (const std::string_view text : texts) lower.insert(to_lower(text));
  return lower;
}

// The records that have any of the words as a tag, scored by how many.
Ranking count_tag_matches(const RecordTable& table, const StringSet& words) {
  Ranking matches;
  std::vector<uint32_t> counts;
  for (const std::string& word : words) {
    const std::span<const Slot> tagged = table.labels().with_tag(word);
    if (!tagged.empty()) counts.resize(table.slot_limit());
    for (const Slot slot : tagged) {
      if (counts[slot]++ == 0) matches.push_back({slot, 0});
    }
  }
  for (ScoredSlot& match : matches) match.score = static_cast<float>(counts[match.slot]);
  return matches;
}

// The size of the union of the words and the record's tags in lower case.
size_t count_words_and_tags(const RecordTable& table, const ScoredSlot& match, const StringSet& words) {
  if (const auto tags = table.labels().lower_case_tag_count(match.slot)) {
    return words.size() + *tags - static_cast<size_t>(match.score);
  }
  StringSet all = lower_case_set(table.at(match.slot).tags);
  all.insert(words.begin(), words.end());
  return all.size();
}

}  // namespace

Ranking collect_sdr(const RecordTable& table, std::string_view query, uint64_t top_k, const Admit& admit) {
  Ranking ranking = table.sdr_index().best_matches(encode_sdr(query), top_k,
                                                   [&](Slot slot) { return admit(owner_of_bits(table, slot)); });
  for (ScoredSlot& match : ranking) match.slot = owner_of_bits(table, match.slot);
  return ranking;
}

Ranking collect_ngram(const RecordTable& table, std::string_view query, uint64_t top_k, const Admit& admit) {
  const auto signature = table.ngram_index().signature(query);
  return signature ? table.ngram_index().ngram_query(*signature, top_k, admit) : Ranking{};
}

Ranking collect_tags(const RecordTable& table, std::string_view query, uint64_t top_k, const Admit& admit) {
  const StringSet words = lower_case_set(split_whitespace(query));
  Ranking ranking = count_tag_matches(table, words);
  std::erase_if(ranking, [&](const ScoredSlot& match) { return !admit(match.slot); });
  for (ScoredSlot& match : ranking) match.score = ratio(match.score, count_words_and_tags(table, match, words));
  keep_best(ranking, top_k, ranks_before);
  return ranking;
}

Ranking collect_embeddings(const RecordTable& table, const Embedding& query, uint64_t top_k, const Admit& admit) {
  Ranking ranking;
  if (query.empty()) return ranking;
  BestFirst similar = table.embeddings().similar_to(query);
  while (ranking.size() < top_k && !similar.empty()) {
    const auto [id, cosine] = similar.take();
    const auto slot = table.slot_of(id);
    if (slot && admit(*slot)) ranking.push_back({*slot, cosine});
  }
  return ranking;
}

}  // namespace vesk
