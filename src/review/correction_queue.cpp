#include "review/correction_queue.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "review/correction_log.h"
#include "review/dependents.h"
#include "review/review_order.h"

namespace vesk {
namespace {

constexpr float kHighPriority = 5.0f;
constexpr float kMediumPriority = 2.5f;
// The newest correction counts fully, and the weight falls linearly with its place to this floor.
constexpr float kLeastRecency = 0.15f;

float recency_at(size_t position, size_t count) {
  const float place = static_cast<float>(position) / static_cast<float>(count);
  return std::min(1.0f, std::max(kLeastRecency, 1.0f + (-0.85f * place)));
}

// What every correction of one target shares.
struct Target {
  std::string_view kind;
  std::string_view id;
  uint64_t repeat_count = 0;
  DependentCounts dependents;
  std::string namespace_name;
};

// The targets of the log, each once, with their repeats and what leans on them.
std::map<TargetKey, Target> targets_of(std::span<const CorrectionEntry> log, const KnowledgeViews& views) {
  std::map<TargetKey, Target> targets;
  for (const CorrectionEntry& entry : log) {
    Target& target = targets[{entry.target_kind, entry.target_id}];
    target.kind = entry.target_kind;
    target.id = entry.target_id;
    ++target.repeat_count;
  }

  IdGroups beliefs;
  IdGroups records;
  IdGroups patterns;
  for (const auto& [key, target] : targets) {
    if (target.kind == "belief") beliefs.add_alone(target.id);
    if (target.kind == "record") records.add_alone(target.id);
    if (target.kind == "causal_pattern") patterns.add_alone(target.id);
  }
  const std::vector<DependentCounts> on_beliefs = dependents_of_beliefs(beliefs, views.causal, views.policies);
  const std::vector<DependentCounts> on_records = dependents_of_records(records, views.causal, views.policies);
  const std::vector<DependentCounts> on_patterns = dependents_of_patterns(patterns, views.policies);

  for (auto& entry : targets) {
    auto& target = entry.second;
    const auto counted = [&](const IdGroups& groups, const std::vector<DependentCounts>& counts) {
      if (const size_t* group = groups.group_of(target.id)) target.dependents = counts[*group];
    };
    if (target.kind == "belief") counted(beliefs, on_beliefs);
    if (target.kind == "record") counted(records, on_records);
    if (target.kind == "causal_pattern") counted(patterns, on_patterns);
    target.namespace_name = correction_namespace(views, target.kind, target.id);
  }
  return targets;
}

CorrectionReviewItem item_of(const CorrectionEntry& entry, const Target& target, float recency) {
  const DependentCounts& dependents = target.dependents;
  const float priority = 1.6f * static_cast<float>(dependents.downstream_impact()) +
                         0.9f * static_cast<float>(target.repeat_count - 1) + recency;
  CorrectionReviewItem item;
  static_cast<CorrectionEntry&>(item) = entry;
  item.namespace_name = target.namespace_name;
  item.title = fmt::format("Review {} {} ({})", entry.operation, entry.target_kind, entry.reason);
  item.repeat_count = target.repeat_count;
  item.dependent_causal_patterns = dependents.causal_patterns;
  item.dependent_policy_hints = dependents.policy_hints;
  item.downstream_impact = dependents.downstream_impact();
  item.priority_score = priority;
  item.severity = severity_of_score(priority, kHighPriority, kMediumPriority);
  return item;
}

}  // namespace

std::vector<CorrectionReviewItem> correction_review_queue(std::span<const CorrectionEntry> log,
                                                          const KnowledgeViews& views, std::optional<uint64_t> limit) {
  if (log.empty()) return {};
  const std::map<TargetKey, Target> targets = targets_of(log, views);

  const std::vector<const CorrectionEntry*> ordered = newest_first(log);
  std::vector<CorrectionReviewItem> items;
  items.reserve(ordered.size());
  for (size_t position = 0; position < ordered.size(); ++position) {
    const CorrectionEntry& entry = *ordered[position];
    items.push_back(
        item_of(entry, targets.at({entry.target_kind, entry.target_id}), recency_at(position, ordered.size())));
  }
  std::stable_sort(items.begin(), items.end(), [](const CorrectionReviewItem& a, const CorrectionReviewItem& b) {
    return std::tuple(score_key(b.priority_score), b.timestamp, a.target_kind, a.target_id) <
           std::tuple(score_key(a.priority_score), a.timestamp, b.target_kind, b.target_id);
  });
  keep_first(items, review_listing_limit(limit));
  return items;
}

}  // namespace vesk
