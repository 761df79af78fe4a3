#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/fields.h"
#include "review/correction_target.h"

namespace vesk {

// One correction already made, as work for an operator: how often its target was corrected, how much still leans
// on the target, and how urgent a second look is.
struct CorrectionReviewItem : CorrectionEntry {
  std::string namespace_name;
  std::string title;
  uint64_t repeat_count = 0;  // Corrections of the same target in the whole log, this one included.
  uint64_t dependent_causal_patterns = 0;
  uint64_t dependent_policy_hints = 0;
  uint64_t downstream_impact = 0;
  float priority_score = 0;
  std::string severity;

  static constexpr TypeInfo kInfo = plain_type("CorrectionReviewItem");
  static constexpr auto fields() {
    using Item = CorrectionReviewItem;
    return std::tuple_cat(
        CorrectionEntry::fields(),
        std::tuple{field("namespace", &Item::namespace_name), field("title", &Item::title),
                   field("repeat_count", &Item::repeat_count),
                   field("dependent_causal_patterns", &Item::dependent_causal_patterns),
                   field("dependent_policy_hints", &Item::dependent_policy_hints),
                   field("downstream_impact", &Item::downstream_impact), field("priority_score", &Item::priority_score),
                   field("severity", &Item::severity)});
  }
};

// One item for each correction of the log, the most urgent first: 10 unless a limit is given, and never more than
// 50. Every entry counts towards the repeats and the recency, whatever the limit. The caller holds the read guards of
// the records, the beliefs, the causal patterns and the policy hints.
std::vector<CorrectionReviewItem> correction_review_queue(std::span<const CorrectionEntry> log,
                                                          const KnowledgeViews& views, std::optional<uint64_t> limit);

}  // namespace vesk
