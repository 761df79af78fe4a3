#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "belief/belief.h"

namespace vesk {

class RecordTable;

// Unstable beliefs of one namespace that hang together through shared records or tags. One alone is a cluster too.
struct ContradictionCluster {
  std::string id;
  std::string namespace_name;
  Strings belief_ids;
  Strings belief_keys;
  Strings record_ids;
  Strings shared_tags;  // Those of two members or more.
  uint64_t unresolved_belief_count = 0;
  uint64_t high_volatility_belief_count = 0;
  float avg_volatility = 0;
  float avg_stability = 0;
  float total_conflict_mass = 0;
  float max_conflict_mass = 0;

  static constexpr TypeInfo kInfo = result_class("ContradictionCluster");
  static constexpr auto fields() {
    using Cluster = ContradictionCluster;
    return std::tuple{field("id", &Cluster::id),
                      field("namespace", &Cluster::namespace_name),
                      field("belief_ids", &Cluster::belief_ids),
                      field("belief_keys", &Cluster::belief_keys),
                      field("record_ids", &Cluster::record_ids),
                      field("shared_tags", &Cluster::shared_tags),
                      field("unresolved_belief_count", &Cluster::unresolved_belief_count),
                      field("high_volatility_belief_count", &Cluster::high_volatility_belief_count),
                      field("avg_volatility", &Cluster::avg_volatility),
                      field("avg_stability", &Cluster::avg_stability),
                      field("total_conflict_mass", &Cluster::total_conflict_mass),
                      field("max_conflict_mass", &Cluster::max_conflict_mass)};
  }
};

// The clusters of one namespace or of all, by falling volatility, conflict and size: 20 unless a limit is given, and
// never more than 100.
std::vector<ContradictionCluster> scan_contradictions(const RecordTable& table, const BeliefEngine& layer,
                                                      std::optional<std::string_view> namespace_name,
                                                      std::optional<uint64_t> limit);

}  // namespace vesk
