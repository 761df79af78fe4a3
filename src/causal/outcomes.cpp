#include "causal/outcomes.h"

#include <algorithm>

#include "base/text.h"

namespace vesk {
namespace {

constexpr std::string_view kPositiveWords[] = {"success", "improvement", "improve",   "faster",    "reliable",
                                               "stable",  "healthy",     "secure",    "optimized", "resolved",
                                               "fixed",   "deployed",    "completed", "approved"};
constexpr std::string_view kNegativeWords[] = {"error",    "failure",  "fail",       "crash",         "bug",
                                               "incident", "rollback", "revert",     "risk",          "vulnerability",
                                               "downtime", "outage",   "regression", "contradiction", "conflict"};
constexpr std::string_view kNegativeWordsOfDiscovery[] = {"noise", "review"};

constexpr uint64_t kSignalsOfContradiction = 2;

uint64_t count_present(std::string_view text, std::span<const std::string_view> words) {
  return static_cast<uint64_t>(std::ranges::count_if(words, [&](auto word) { return has_substring(text, word); }));
}

}  // namespace

OutcomeSignals OutcomeCounter::count(std::span<const Record* const> records) {
  OutcomeSignals total;
  for (const Record* record : records) {
    const auto [entry, is_new] = known_.try_emplace(record);
    if (is_new) entry->second = read(*record);
    total.positive += entry->second.positive;
    total.negative += entry->second.negative;
  }
  return total;
}

// The content gives a signal for each keyword; a tag gives at most one of either kind.
OutcomeSignals OutcomeCounter::read(const Record& record) const {
  OutcomeSignals signals = keywords_in(record.content);
  for (const std::string& tag : record.tags) {
    const OutcomeSignals in_tag = keywords_in(tag);
    if (in_tag.positive > 0) ++signals.positive;
    if (in_tag.negative > 0) ++signals.negative;
  }
  if (record.semantic_type == "contradiction") signals.negative += kSignalsOfContradiction;
  return signals;
}

OutcomeSignals OutcomeCounter::keywords_in(std::string_view text) const {
  const bool for_discovery = vocabulary_ == OutcomeVocabulary::Discovery;
  const std::string lower = for_discovery ? ascii_lower(text) : to_lower(text);
  OutcomeSignals signals{count_present(lower, kPositiveWords), count_present(lower, kNegativeWords)};
  if (for_discovery) signals.negative += count_present(lower, kNegativeWordsOfDiscovery);
  return signals;
}

}  // namespace vesk
