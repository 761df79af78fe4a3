#include "causal/aggregation.h"

#include <fmt/core.h>

#include <cmath>

#include "base/hash.h"
#include "base/hash_map.h"
#include "base/time.h"

namespace vesk {
namespace {

// What stands for a record at one end of a pattern.
struct Side {
  std::string name;
  bool is_belief = false;
};

Side side_of(const Record& record, const BeliefEngine& beliefs) {
  const Belief* belief = belief_for_record(beliefs, record.id);
  if (belief && belief->has_clear_winner()) return {belief->id, true};
  return {"orphan:" + record.id, false};
}

struct CausalEdgeGroup {
  Side cause;
  Side effect;
  std::vector<CausalEdge> edges;

  const std::string& namespace_name() const { return edges.front().cause->namespace_name; }
  uint64_t explicit_count() const {
    return static_cast<uint64_t>(std::ranges::count_if(edges, &CausalEdge::is_explicit));
  }
};

// The groups of one namespace that have the same cause side, by their effect side.
using GroupsOfCause = SortedMap<CausalEdgeGroup>;

// By the start of the patterns' keys, "namespace:cause".
SortedMap<GroupsOfCause> group_edges(std::span<const CausalEdge> edges, const BeliefEngine& beliefs) {
  SortedMap<GroupsOfCause> by_cause;
  for (const CausalEdge& edge : edges) {
    const Side cause = side_of(*edge.cause, beliefs);
    const Side effect = side_of(*edge.effect, beliefs);
    if (cause.name == effect.name) continue;
    CausalEdgeGroup& group = by_cause[edge.cause->namespace_name + ':' + cause.name][effect.name];
    if (group.edges.empty()) group = {cause, effect, {}};
    group.edges.push_back(edge);
  }
  return by_cause;
}

// The records at one end of the edges, in the order in which they first appear.
std::vector<const Record*> distinct_ends(const CausalEdgeGroup& group, const Record* CausalEdge::*end) {
  std::vector<const Record*> records;
  HashSet<const Record*> seen;
  for (const CausalEdge& edge : group.edges) {
    if (seen.insert(edge.*end).second) records.push_back(edge.*end);
  }
  return records;
}

uint64_t count_temporal_windows(const CausalEdgeGroup& group) {
  std::vector<double> days;
  for (const CausalEdge& edge : group.edges) {
    if (!edge.is_explicit) days.push_back(std::floor(edge.effect->created_at / kSecondsPerDay));
  }
  sort_unique(days);
  return days.size();
}

PatternDraft draft_pattern(std::string_view key_start, const CausalEdgeGroup& group) {
  PatternDraft draft{.causes = distinct_ends(group, &CausalEdge::cause),
                     .effects = distinct_ends(group, &CausalEdge::effect)};
  CausalPattern& pattern = draft.pattern;
  pattern.key = fmt::format("{}→{}", key_start, group.effect.name);
  pattern.id = "ca-" + derived_id(pattern.key);
  pattern.namespace_name = group.namespace_name();
  if (group.cause.is_belief) pattern.cause_belief_ids = {group.cause.name};
  if (group.effect.is_belief) pattern.effect_belief_ids = {group.effect.name};
  for (const Record* cause : draft.causes) pattern.cause_record_ids.push_back(cause->id);
  for (const Record* effect : draft.effects) pattern.effect_record_ids.push_back(effect->id);
  pattern.support_count = group.edges.size();
  pattern.explicit_support_count = group.explicit_count();
  pattern.temporal_support_count = pattern.support_count - pattern.explicit_support_count;
  pattern.unique_temporal_windows = count_temporal_windows(group);
  return draft;
}

// Each declared effect of a cause counts against the cause's other patterns.
void count_rival_effects(std::span<PatternDraft> drafts_of_cause) {
  uint64_t total = 0;
  uint64_t variants = 0;
  for (const PatternDraft& draft : drafts_of_cause) {
    total += draft.pattern.explicit_support_count;
    if (draft.pattern.explicit_support_count > 0) ++variants;
  }
  for (PatternDraft& draft : drafts_of_cause) {
    draft.pattern.explicit_support_total_for_cause = total;
    draft.pattern.explicit_effect_variants_for_cause = variants;
    draft.pattern.counterevidence = total - draft.pattern.explicit_support_count;
  }
}

}  // namespace

std::vector<PatternDraft> aggregate_edges(std::span<const CausalEdge> edges, const BeliefEngine& beliefs) {
  std::vector<PatternDraft> drafts;
  for (const auto& [key_start, groups] : group_edges(edges, beliefs)) {
    for (const auto& [effect, group] : groups) drafts.push_back(draft_pattern(key_start, group));
    count_rival_effects(std::span(drafts).last(groups.size()));
  }
  return drafts;
}

}  // namespace vesk
