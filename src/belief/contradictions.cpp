#include "belief/contradictions.h"

#include "base/hash.h"
#include "base/hash_map.h"
#include "base/number.h"
#include "base/text.h"
#include "base/union_find.h"
#include "belief/instability.h"
#include "table/record_table.h"

namespace vesk {
namespace {

struct UnstableBelief {
  const Belief* belief;
  std::string_view namespace_name;
  Strings record_ids;
  std::vector<std::string_view> tags;  // Of all its records, each once.
};

bool is_unstable(const Belief& belief) {
  return belief.state == BeliefState::Unresolved || has_high_volatility(belief) || has_low_stability(belief) ||
         belief.conflict_mass > 0;
}

std::vector<std::string_view> tags_of_records(const RecordTable& table, const Strings& record_ids) {
  HashSet<std::string_view> tags;
  for (const std::string& id : record_ids) {
    if (const Record* record = table.find(id)) tags.insert(record->tags.begin(), record->tags.end());
  }
  return {tags.begin(), tags.end()};
}

// In the order of their ids.
std::vector<UnstableBelief> unstable_beliefs(const RecordTable& table, const BeliefEngine& layer,
                                             std::optional<std::string_view> wanted_namespace) {
  std::vector<UnstableBelief> found;
  for (const auto& [id, belief] : layer.beliefs) {
    const std::string_view namespace_name = namespace_of(belief);
    if (!is_unstable(belief) || namespace_name != wanted_namespace.value_or(namespace_name)) continue;
    UnstableBelief& entry =
        found.emplace_back(UnstableBelief{&belief, namespace_name, record_ids_of(layer, belief), {}});
    entry.tags = tags_of_records(table, entry.record_ids);
  }
  return found;
}

// Joins every belief to the first one of its namespace that has the same item in this list.
template <class List>
void join_through(List UnstableBelief::*items, const std::vector<UnstableBelief>& beliefs, UnionFind& sets) {
  HashMap<std::pair<std::string_view, std::string_view>, size_t> first_holders;
  for (size_t i = 0; i < beliefs.size(); ++i) {
    for (const std::string_view item : beliefs[i].*items) {
      sets.join(i, first_holders.try_emplace({beliefs[i].namespace_name, item}, i).first->second);
    }
  }
}

Strings shared_tags(const std::vector<UnstableBelief>& beliefs, const std::vector<size_t>& members) {
  HashMap<std::string_view, size_t> holders;
  Strings shared;
  for (const size_t member : members) {
    for (const std::string_view tag : beliefs[member].tags) {
      if (++holders[tag] == 2) shared.emplace_back(tag);
    }
  }
  std::ranges::sort(shared);
  return shared;
}

ContradictionCluster cluster_of(const std::vector<UnstableBelief>& beliefs, const std::vector<size_t>& members) {
  ContradictionCluster cluster;
  float total_volatility = 0;
  float total_stability = 0;
  for (const size_t member : members) {
    const auto& [belief, namespace_name, record_ids, tags] = beliefs[member];
    cluster.belief_ids.push_back(belief->id);
    cluster.belief_keys.push_back(belief->key);
    cluster.record_ids.insert(cluster.record_ids.end(), record_ids.begin(), record_ids.end());
    cluster.unresolved_belief_count += belief->state == BeliefState::Unresolved;
    cluster.high_volatility_belief_count += has_high_volatility(*belief);
    cluster.total_conflict_mass += belief->conflict_mass;
    cluster.max_conflict_mass = std::max(cluster.max_conflict_mass, belief->conflict_mass);
    total_volatility += belief->volatility;
    total_stability += belief->stability;
  }
  sort_unique(cluster.record_ids);
  cluster.namespace_name = beliefs[members.front()].namespace_name;
  cluster.id = derived_id(cluster.namespace_name + '\0' + join(cluster.belief_ids, {"\0", 1}));
  cluster.shared_tags = shared_tags(beliefs, members);
  cluster.avg_volatility = ratio(total_volatility, members.size());
  cluster.avg_stability = ratio(total_stability, members.size());
  return cluster;
}

}  // namespace

std::vector<ContradictionCluster> scan_contradictions(const RecordTable& table, const BeliefEngine& layer,
                                                      std::optional<std::string_view> namespace_name,
                                                      std::optional<uint64_t> limit) {
  const std::vector<UnstableBelief> beliefs = unstable_beliefs(table, layer, namespace_name);
  UnionFind sets(beliefs.size());
  join_through(&UnstableBelief::record_ids, beliefs, sets);
  join_through(&UnstableBelief::tags, beliefs, sets);

  std::vector<ContradictionCluster> clusters;
  for (const std::vector<size_t>& members : sets.groups()) clusters.push_back(cluster_of(beliefs, members));
  sort_descending(clusters, [](const ContradictionCluster& cluster) {
    return std::tuple(cluster.avg_volatility, cluster.total_conflict_mass, cluster.belief_ids.size());
  });
  keep_first(clusters, belief_listing_limit(limit));
  return clusters;
}

}  // namespace vesk
