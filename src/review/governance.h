#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/fields.h"
#include "history/trends.h"
#include "record/namespaces.h"
#include "review/correction_target.h"
#include "review/suggestions.h"

namespace vesk {

// How healthy one namespace's knowledge is.
struct NamespaceGovernanceStatus {
  std::string namespace_name;
  uint64_t record_count = 0;
  uint64_t belief_count = 0;  // Beliefs whose key begins with the namespace and ":".
  uint64_t correction_count = 0;
  float correction_density = 0;  // Corrections per record.
  uint64_t high_volatility_belief_count = 0;
  uint64_t low_stability_belief_count = 0;
  float instability_score = 0;
  std::string instability_level;
  uint64_t policy_pressure_area_count = 0;
  uint64_t suggested_correction_count = 0;
  std::optional<std::string> last_maintenance_cycle;  // The same in every status.
  std::string latest_dominant_phase;                  // "none" before the first cycle.

  static constexpr TypeInfo kInfo = plain_type("NamespaceGovernanceStatus");
  static constexpr auto fields() {
    using S = NamespaceGovernanceStatus;
    return std::tuple{field("namespace", &S::namespace_name),
                      field("record_count", &S::record_count),
                      field("belief_count", &S::belief_count),
                      field("correction_count", &S::correction_count),
                      field("correction_density", &S::correction_density),
                      field("high_volatility_belief_count", &S::high_volatility_belief_count),
                      field("low_stability_belief_count", &S::low_stability_belief_count),
                      field("instability_score", &S::instability_score),
                      field("instability_level", &S::instability_level),
                      field("policy_pressure_area_count", &S::policy_pressure_area_count),
                      field("suggested_correction_count", &S::suggested_correction_count),
                      field("last_maintenance_cycle", &S::last_maintenance_cycle),
                      field("latest_dominant_phase", &S::latest_dominant_phase)};
  }
};

// What the status of every namespace is made from, beside the layers.
struct GovernanceInputs {
  std::span<const CorrectionEntry> corrections;
  std::span<const SuggestedCorrection> suggestions;  // Of the whole engine.
  const TrendHistory& trends;
};

// One status for each namespace that holds records (only those of `only`, when given), the most unstable first.
// The caller holds the read guards of the records, the beliefs, the causal patterns and the policy hints.
std::vector<NamespaceGovernanceStatus> namespace_governance_status(const KnowledgeViews& views,
                                                                   const GovernanceInputs& inputs,
                                                                   const std::optional<Namespaces>& only);

}  // namespace vesk
