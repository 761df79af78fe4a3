#include "recall/search.h"

#include "base/number.h"
#include "base/text.h"

namespace vesk {
namespace {

// Ascending and distinct.
std::vector<Slot> filed_under_any(const SlotLists& lists, const Strings& keys) {
  std::vector<Slot> slots;
  for (const std::string& key : keys) {
    const std::span<const Slot> filed = lists.find(key);
    const auto appended = slots.insert(slots.end(), filed.begin(), filed.end());
    std::inplace_merge(slots.begin(), appended, slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  }
  return slots;
}

std::vector<Slot> slots_in(const RecordTable& table, const Namespaces& namespaces) {
  return filed_under_any(table.labels().by_role(Role::Namespace), namespaces.names);
}

template <class Passes>
std::vector<const Record*> most_important(const RecordTable& table, const std::vector<Slot>& slots, uint64_t limit,
                                          Passes passes) {
  using Rated = std::pair<float, const Record*>;
  std::vector<Rated> rated;
  for (const Slot slot : slots) {
    const Record& record = table.at(slot);
    if (passes(record)) rated.emplace_back(importance(record), &record);
  }
  keep_best(rated, limit, [](const Rated& a, const Rated& b) {
    return a.first != b.first ? a.first > b.first : created_before(*a.second, *b.second);
  });

  std::vector<const Record*> records;
  for (const Rated& each : rated) records.push_back(each.second);
  return records;
}

template <class T>
bool allows(const std::optional<T>& wanted, const T& value) {
  return !wanted || *wanted == value;
}

// Scores a record by whether its content holds a query's text.
class TextMatcher {
 public:
  TextMatcher(std::string_view query, bool include_failures) : text_(to_lower(query)) {
    if (!include_failures) return;
    for (const std::string_view word : split_whitespace(text_)) {
      if (word.size() >= kShortestFailureWord) failure_words_.emplace_back(word);
    }
  }

  std::optional<float> score(const Record& record) const {
    const std::string content = to_lower(record.content);
    const auto in_content = [&](std::string_view part) { return has_substring(content, part); };
    const bool is_failure = record.has_tag(kFailureTag);
    if (in_content(text_)) return is_failure ? kFailureScore : kMatchScore;
    if (is_failure && std::ranges::any_of(failure_words_, in_content)) return kFailureScore;
    return std::nullopt;
  }

 private:
  static constexpr std::string_view kFailureTag = "outcome-failure";
  static constexpr size_t kShortestFailureWord = 4;
  static constexpr float kMatchScore = 0.6f;
  static constexpr float kFailureScore = 0.8f;

  std::string text_;
  Strings failure_words_;
};

// Both lists are sorted by score. A hit goes before a match of the same score.
RecallHits merge_by_score(const RecordTable& table, RecallHits hits, const std::vector<ScoredSlot>& matches,
                          uint64_t limit) {
  RecallHits merged;
  auto hit = hits.begin();
  auto match = matches.begin();
  while (merged.size() < limit && (hit != hits.end() || match != matches.end())) {
    if (match == matches.end() || (hit != hits.end() && hit->score >= match->score)) {
      merged.push_back(std::move(*hit++));
    } else {
      merged.push_back({match->score, table.at(match->slot)});
      ++match;
    }
  }
  return merged;
}

}  // namespace

std::vector<const Record*> find_records(const RecordTable& table, const SearchFilter& filter) {
  const std::string text = to_lower(filter.query.value_or(""));
  const std::vector<Slot> candidates =
      filter.tags ? filed_under_any(table.labels().tags(), *filter.tags) : slots_in(table, filter.namespaces);
  return most_important(table, candidates, filter.limit, [&](const Record& record) {
    return filter.namespaces.admits(record.namespace_name) && allows(filter.level, record.level) &&
           allows(filter.content_type, record.content_type) && allows(filter.source_type, record.source_type) &&
           allows(filter.semantic_type, record.semantic_type) &&
           (text.empty() || has_substring(to_lower(record.content), text));
  });
}

std::vector<const Record*> list_tier(const RecordTable& table, Tier in_tier, const Namespaces& namespaces,
                                     uint64_t limit) {
  return most_important(table, slots_in(table, namespaces), limit,
                        [&](const Record& record) { return in_tier(record.level); });
}

RecallHits add_text_matches(const RecordTable& table, RecallHits hits, const RecallQuery& query,
                            const Namespaces& namespaces, bool include_failures) {
  constexpr uint64_t kExtraResults = 15;
  const uint64_t limit = saturating_add(query.top_k, kExtraResults);

  HashSet<std::string> recalled;
  for (const RecallHit& hit : hits) recalled.insert(hit.record.id);

  const TextMatcher matcher(query.text, include_failures);
  std::vector<ScoredSlot> matches;
  for (const Slot slot : slots_in(table, namespaces)) {
    const Record& record = table.at(slot);
    if (query.is_too_weak(record.strength) || recalled.contains(record.id)) continue;
    if (const auto score = matcher.score(record)) matches.push_back({slot, *score});
  }

  keep_best(matches, limit, ranks_before);
  sort_descending(hits, &RecallHit::score);
  return merge_by_score(table, std::move(hits), matches, limit);
}

}  // namespace vesk
