#include "review/dependents.h"

#include "base/containers.h"

namespace vesk {
namespace {

inline bool counts_as_dependent(const CausalPattern& pattern) { return pattern.is_active(); }
inline bool counts_as_dependent(const PolicyHint& hint) { return hint.state != PolicyHintState::Rejected; }

// Adds one to `count` of every group that the item names through any of its lists, once a group.
template <class Item, class... Lists>
void count_groups_named(const SortedMap<Item>& items, const IdGroups& groups, std::vector<DependentCounts>& counts,
                        uint64_t DependentCounts::*count, Lists Item::*... lists) {
  std::vector<size_t> named;
  for (const auto& [id, item] : items) {
    if (!counts_as_dependent(item)) continue;
    named.clear();
    const auto note = [&](const Strings& ids) {
      for (const std::string& each : ids) {
        if (const size_t* group = groups.group_of(each)) append_unique(named, *group);
      }
    };
    (note(item.*lists), ...);
    for (const size_t group : named) ++(counts[group].*count);
  }
}

}  // namespace

size_t IdGroups::add_alone(std::string_view id) {
  const auto [place, added] = group_by_id_.try_emplace(id, size_);
  if (added) ++size_;
  return place->second;
}

void IdGroups::add(std::string_view id, size_t group) {
  group_by_id_.try_emplace(id, group);
  size_ = std::max(size_, group + 1);
}

const size_t* IdGroups::group_of(std::string_view id) const { return find_value(group_by_id_, id); }

std::vector<DependentCounts> dependents_of_beliefs(const IdGroups& beliefs, const CausalEngine& causal,
                                                   const PolicyEngine& policies) {
  std::vector<DependentCounts> counts(beliefs.size());
  if (beliefs.size() == 0) return counts;
  count_groups_named(causal.patterns, beliefs, counts, &DependentCounts::causal_patterns,
                     &CausalPattern::cause_belief_ids, &CausalPattern::effect_belief_ids);
  count_groups_named(policies.hints, beliefs, counts, &DependentCounts::policy_hints, &PolicyHint::trigger_belief_ids);
  return counts;
}

std::vector<DependentCounts> dependents_of_records(const IdGroups& records, const CausalEngine& causal,
                                                   const PolicyEngine& policies) {
  std::vector<DependentCounts> counts(records.size());
  if (records.size() == 0) return counts;
  count_groups_named(causal.patterns, records, counts, &DependentCounts::causal_patterns,
                     &CausalPattern::cause_record_ids, &CausalPattern::effect_record_ids);
  count_groups_named(policies.hints, records, counts, &DependentCounts::policy_hints,
                     &PolicyHint::supporting_record_ids, &PolicyHint::cause_record_ids);
  return counts;
}

std::vector<DependentCounts> dependents_of_patterns(const IdGroups& patterns, const PolicyEngine& policies) {
  std::vector<DependentCounts> counts(patterns.size());
  if (patterns.size() == 0) return counts;
  count_groups_named(policies.hints, patterns, counts, &DependentCounts::policy_hints, &PolicyHint::trigger_causal_ids);
  return counts;
}

}  // namespace vesk
