#include "review/contradiction_queue.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "belief/contradictions.h"
#include "review/dependents.h"
#include "review/review_order.h"

namespace vesk {
namespace {

constexpr uint64_t kClustersPerItem = 3;
constexpr float kPriorityCeiling = 10.0f;
constexpr float kHighPriority = 5.0f;
constexpr float kMediumPriority = 2.5f;

// Volatility and conflict weigh most, then the knowledge that leans on the cluster, then how unsettled it is.
// std::fmin keeps the number when the other side is not one, so a volatility that is not a number ends at the
// ceiling instead of breaking the order.
float priority_of(const ContradictionCluster& cluster, uint64_t downstream_impact) {
  float score = 4.0f * cluster.avg_volatility + std::fmin(cluster.total_conflict_mass, 2.0f);
  score += 0.8f * static_cast<float>(cluster.unresolved_belief_count);
  score += 0.6f * static_cast<float>(cluster.high_volatility_belief_count);
  score += 0.9f * static_cast<float>(downstream_impact);
  score += 1.5f - std::fmin(cluster.avg_stability, 1.5f);
  return std::fmin(kPriorityCeiling, score);
}

ContradictionReviewItem item_of(ContradictionCluster cluster, const DependentCounts& dependents) {
  ContradictionReviewItem item{
      .cluster_id = std::move(cluster.id),
      .namespace_name = std::move(cluster.namespace_name),
      .title = "",
      .belief_ids = std::move(cluster.belief_ids),
      .belief_keys = std::move(cluster.belief_keys),
      .record_ids = std::move(cluster.record_ids),
      .shared_tags = std::move(cluster.shared_tags),
      .unresolved_belief_count = cluster.unresolved_belief_count,
      .high_volatility_belief_count = cluster.high_volatility_belief_count,
      .dependent_causal_patterns = dependents.causal_patterns,
      .dependent_policy_hints = dependents.policy_hints,
      .downstream_impact = dependents.downstream_impact(),
      .total_conflict_mass = cluster.total_conflict_mass,
      .avg_volatility = cluster.avg_volatility,
      .avg_stability = cluster.avg_stability,
      .priority_score = priority_of(cluster, dependents.downstream_impact()),
      .severity = "",
  };
  item.title = fmt::format("Review contradiction cluster in {} ({} beliefs, {} records)", item.namespace_name,
                           item.belief_ids.size(), item.record_ids.size());
  item.severity = severity_of_score(item.priority_score, kHighPriority, kMediumPriority);
  return item;
}

}  // namespace

std::vector<ContradictionReviewItem> contradiction_review_queue(const KnowledgeViews& views,
                                                                std::optional<std::string_view> namespace_name,
                                                                std::optional<uint64_t> limit) {
  const uint64_t wanted = review_listing_limit(limit);
  std::vector<ContradictionCluster> clusters =
      scan_contradictions(views.records, views.beliefs, namespace_name, saturating_mul(kClustersPerItem, wanted));
  if (clusters.empty()) return {};

  // A belief is in one cluster at most, so a cluster is a group of belief ids.
  IdGroups members;
  for (size_t cluster = 0; cluster < clusters.size(); ++cluster) {
    for (const std::string& id : clusters[cluster].belief_ids) members.add(id, cluster);
  }
  const std::vector<DependentCounts> dependents = dependents_of_beliefs(members, views.causal, views.policies);

  std::vector<ContradictionReviewItem> items;
  items.reserve(clusters.size());
  for (size_t cluster = 0; cluster < clusters.size(); ++cluster) {
    // A cluster without members would have no group, and so no dependents.
    const DependentCounts counts = cluster < dependents.size() ? dependents[cluster] : DependentCounts{};
    items.push_back(item_of(std::move(clusters[cluster]), counts));
  }
  std::stable_sort(items.begin(), items.end(), [](const ContradictionReviewItem& a, const ContradictionReviewItem& b) {
    return std::tuple(score_key(b.priority_score), b.downstream_impact, b.unresolved_belief_count, a.cluster_id) <
           std::tuple(score_key(a.priority_score), a.downstream_impact, a.unresolved_belief_count, b.cluster_id);
  });
  keep_first(items, wanted);
  return items;
}

}  // namespace vesk
