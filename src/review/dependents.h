#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/hash_map.h"
#include "causal/causal_engine.h"
#include "policy/policy_engine.h"

// How much of the causal and policy layers leans on some beliefs, records or causal patterns. Only live patterns
// (candidate or stable) count, and every hint but a rejected one.
namespace vesk {

struct DependentCounts {
  uint64_t causal_patterns = 0;
  uint64_t policy_hints = 0;

  uint64_t downstream_impact() const { return causal_patterns + policy_hints; }
};

// Ids sorted into numbered groups, each id in one group at most. The ids are views: what they point into must
// outlive the groups.
class IdGroups {
 public:
  // Puts the id into a group of its own unless it has one, and returns that group.
  size_t add_alone(std::string_view id);
  void add(std::string_view id, size_t group);
  size_t size() const { return size_; }
  const size_t* group_of(std::string_view id) const;

 private:
  HashMap<std::string_view, size_t> group_by_id_;
  size_t size_ = 0;
};

// One pass over each layer, counting every pattern and hint once for each group that it names. The caller holds
// the read guards of both layers.
//
// Beliefs: patterns that name one as a cause or an effect; hints that it triggers.
std::vector<DependentCounts> dependents_of_beliefs(const IdGroups& beliefs, const CausalEngine& causal,
                                                   const PolicyEngine& policies);
// Records: patterns that name one as a cause or an effect record; hints that it supports or causes.
std::vector<DependentCounts> dependents_of_records(const IdGroups& records, const CausalEngine& causal,
                                                   const PolicyEngine& policies);
// Causal patterns: hints that they trigger. No pattern leans on another.
std::vector<DependentCounts> dependents_of_patterns(const IdGroups& patterns, const PolicyEngine& policies);

}  // namespace vesk
