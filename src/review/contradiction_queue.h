#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "review/correction_target.h"

namespace vesk {

// One contradiction cluster as work for an operator: how much knowledge leans on its beliefs, and how urgent it is.
struct ContradictionReviewItem {
  std::string cluster_id;
  std::string namespace_name;
  std::string title;
  Strings belief_ids;
  Strings belief_keys;
  Strings record_ids;
  Strings shared_tags;
  uint64_t unresolved_belief_count = 0;
  uint64_t high_volatility_belief_count = 0;
  uint64_t dependent_causal_patterns = 0;
  uint64_t dependent_policy_hints = 0;
  uint64_t downstream_impact = 0;
  float total_conflict_mass = 0;
  float avg_volatility = 0;
  float avg_stability = 0;
  float priority_score = 0;  // Never above 10.
  std::string severity;

  static constexpr TypeInfo kInfo = plain_type("ContradictionReviewItem");
  static constexpr auto fields() {
    using Item = ContradictionReviewItem;
    return std::tuple{field("cluster_id", &Item::cluster_id),
                      field("namespace", &Item::namespace_name),
                      field("title", &Item::title),
                      field("belief_ids", &Item::belief_ids),
                      field("belief_keys", &Item::belief_keys),
                      field("record_ids", &Item::record_ids),
                      field("shared_tags", &Item::shared_tags),
                      field("unresolved_belief_count", &Item::unresolved_belief_count),
                      field("high_volatility_belief_count", &Item::high_volatility_belief_count),
                      field("dependent_causal_patterns", &Item::dependent_causal_patterns),
                      field("dependent_policy_hints", &Item::dependent_policy_hints),
                      field("downstream_impact", &Item::downstream_impact),
                      field("total_conflict_mass", &Item::total_conflict_mass),
                      field("avg_volatility", &Item::avg_volatility),
                      field("avg_stability", &Item::avg_stability),
                      field("priority_score", &Item::priority_score),
                      field("severity", &Item::severity)};
  }
};

// The most urgent clusters of one namespace or of all: 10 unless a limit is given, and never more than 50. They are
// chosen from the first three times as many clusters of the cluster listing's own order. The caller holds the read
// guards of the records, the beliefs, the causal patterns and the policy hints.
std::vector<ContradictionReviewItem> contradiction_review_queue(const KnowledgeViews& views,
                                                                std::optional<std::string_view> namespace_name,
                                                                std::optional<uint64_t> limit);

}  // namespace vesk
