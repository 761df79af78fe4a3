#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/containers.h"
#include "base/fields.h"
#include "maintenance/digest_options.h"
#include "policy/knowledge_views.h"

namespace vesk {

struct NamespaceTopConcept {
  std::string concept_id;
  std::string key;
  float confidence = 0;
  std::string state;  // "candidate", "stable" or "rejected".
  uint64_t record_count = 0;
  uint64_t belief_count = 0;

  static constexpr TypeInfo kInfo = plain_type("NamespaceTopConcept");
  static constexpr auto fields() {
    using T = NamespaceTopConcept;
    return std::tuple{field("concept_id", &T::concept_id),     field("key", &T::key),
                      field("confidence", &T::confidence),     field("state", &T::state),
                      field("record_count", &T::record_count), field("belief_count", &T::belief_count)};
  }
};

// The beliefs of a namespace by state, and how unsettled they are.
struct NamespaceBeliefStateSummary {
  uint64_t resolved = 0;
  uint64_t unresolved = 0;
  uint64_t singleton = 0;
  uint64_t empty = 0;
  uint64_t high_volatility_count = 0;
  float avg_volatility = 0;  // 0 without beliefs.

  static constexpr TypeInfo kInfo = plain_type("NamespaceBeliefStateSummary");
  static constexpr auto fields() {
    using S = NamespaceBeliefStateSummary;
    return std::tuple{field("resolved", &S::resolved),
                      field("unresolved", &S::unresolved),
                      field("singleton", &S::singleton),
                      field("empty", &S::empty),
                      field("high_volatility_count", &S::high_volatility_count),
                      field("avg_volatility", &S::avg_volatility)};
  }
};

// One namespace of a digest, summed up. Every list is sorted and holds each text once. The lists stay empty when
// their dimension is off or the digest is compact; the optional figures are present exactly when theirs is on.
struct NamespaceProfile {
  std::string namespace_name;
  uint64_t record_count = 0;
  uint64_t concept_count = 0;  // Of any state.
  uint64_t stable_concept_count = 0;
  // "{semantic type}:{up to four terms joined by +}".
  Strings concept_signatures;
  // In lower case.
  Strings tags;
  // The family relations and project membership among the records' link types.
  Strings structural_relation_types;
  // "{up to four cause descriptors joined by +}=>{the same of the effects}".
  Strings causal_signatures;
  std::optional<NamespaceBeliefStateSummary> belief_state_summary;
  std::optional<uint64_t> correction_count;
  std::optional<float> correction_density;  // Corrections per record; 0 without records.
  // The most confident concepts first.
  std::vector<NamespaceTopConcept> top_concepts;

  static constexpr TypeInfo kInfo = plain_type("NamespaceProfile");
  static constexpr auto fields() {
    using P = NamespaceProfile;
    return std::tuple{field("namespace", &P::namespace_name),
                      field("record_count", &P::record_count),
                      field("concept_count", &P::concept_count),
                      field("stable_concept_count", &P::stable_concept_count),
                      field("concept_signatures", &P::concept_signatures),
                      field("tags", &P::tags),
                      field("structural_relation_types", &P::structural_relation_types),
                      field("causal_signatures", &P::causal_signatures),
                      field("belief_state_summary", &P::belief_state_summary),
                      field("correction_count", &P::correction_count),
                      field("correction_density", &P::correction_density),
                      field("top_concepts", &P::top_concepts)};
  }
};

// One profile for each of the names, in their order, built in one pass over each layer. `correction_counts` holds,
// for each name, the corrections that concern it, and is absent when the corrections dimension is off.
std::vector<NamespaceProfile> build_namespace_profiles(const KnowledgeViews& views, std::span<const std::string> names,
                                                       const CrossNamespaceDigestOptions& options,
                                                       const std::optional<std::vector<uint64_t>>& correction_counts);

}  // namespace vesk
