#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "policy/policy_engine.h"

namespace vesk {

// An area is a namespace and a domain. Its pressure is the sum of the strengths of its active hints, in which
// caution weighs more than encouragement.
struct PolicyPressureArea {
  std::string namespace_name;
  std::string domain;
  float advisory_pressure = 0;
  uint64_t active_hints = 0;
  uint64_t suppressed_hints = 0;
  uint64_t rejected_hints = 0;
  std::string strongest_hint_id;
  std::string strongest_action_kind;
  float strongest_policy_strength = 0;

  static constexpr TypeInfo kInfo = result_class("PolicyPressureArea");
  static constexpr auto fields() {
    using Area = PolicyPressureArea;
    return std::tuple{field("namespace", &Area::namespace_name),
                      field("domain", &Area::domain),
                      field("advisory_pressure", &Area::advisory_pressure),
                      field("active_hints", &Area::active_hints),
                      field("suppressed_hints", &Area::suppressed_hints),
                      field("rejected_hints", &Area::rejected_hints),
                      field("strongest_hint_id", &Area::strongest_hint_id),
                      field("strongest_action_kind", &Area::strongest_action_kind),
                      field("strongest_policy_strength", &Area::strongest_policy_strength)};
  }
};

// The areas of one namespace or of all, highest pressure first: 10 unless a limit is given, and never more than 25.
std::vector<PolicyPressureArea> collect_policy_pressure_areas(const PolicyEngine& layer,
                                                              std::optional<std::string_view> namespace_name,
                                                              std::optional<uint64_t> limit);

struct PolicyActionSummary {
  std::string action_kind;
  uint64_t total_hints = 0;
  uint64_t stable_hints = 0;
  uint64_t candidate_hints = 0;
  uint64_t suppressed_hints = 0;
  uint64_t rejected_hints = 0;
  float avg_policy_strength = 0;
  float avg_risk_score = 0;

  static constexpr TypeInfo kInfo = result_class("PolicyActionSummary");
  static constexpr auto fields() {
    using Summary = PolicyActionSummary;
    return std::tuple{field("action_kind", &Summary::action_kind),
                      field("total_hints", &Summary::total_hints),
                      field("stable_hints", &Summary::stable_hints),
                      field("candidate_hints", &Summary::candidate_hints),
                      field("suppressed_hints", &Summary::suppressed_hints),
                      field("rejected_hints", &Summary::rejected_hints),
                      field("avg_policy_strength", &Summary::avg_policy_strength),
                      field("avg_risk_score", &Summary::avg_risk_score)};
  }
};

struct PolicyDomainSummary {
  std::string namespace_name;
  std::string domain;
  uint64_t total_hints = 0;
  uint64_t active_hints = 0;
  uint64_t stable_hints = 0;
  uint64_t candidate_hints = 0;
  uint64_t suppressed_hints = 0;
  uint64_t rejected_hints = 0;
  float avg_policy_strength = 0;
  float avg_risk_score = 0;
  float advisory_pressure = 0;

  static constexpr TypeInfo kInfo = result_class("PolicyDomainSummary");
  static constexpr auto fields() {
    using Summary = PolicyDomainSummary;
    return std::tuple{field("namespace", &Summary::namespace_name),
                      field("domain", &Summary::domain),
                      field("total_hints", &Summary::total_hints),
                      field("active_hints", &Summary::active_hints),
                      field("stable_hints", &Summary::stable_hints),
                      field("candidate_hints", &Summary::candidate_hints),
                      field("suppressed_hints", &Summary::suppressed_hints),
                      field("rejected_hints", &Summary::rejected_hints),
                      field("avg_policy_strength", &Summary::avg_policy_strength),
                      field("avg_risk_score", &Summary::avg_risk_score),
                      field("advisory_pressure", &Summary::advisory_pressure)};
  }
};

struct PolicyLifecycleSummary {
  uint64_t total_hints = 0;
  uint64_t active_hints = 0;
  uint64_t stable_hints = 0;
  uint64_t candidate_hints = 0;
  uint64_t suppressed_hints = 0;
  uint64_t rejected_hints = 0;
  float avg_policy_strength = 0;
  float avg_risk_score = 0;
  std::vector<PolicyActionSummary> action_summaries;
  std::vector<PolicyDomainSummary> domain_summaries;

  static constexpr TypeInfo kInfo = result_class("PolicyLifecycleSummary");
  static constexpr auto fields() {
    using Summary = PolicyLifecycleSummary;
    return std::tuple{field("total_hints", &Summary::total_hints),
                      field("active_hints", &Summary::active_hints),
                      field("stable_hints", &Summary::stable_hints),
                      field("candidate_hints", &Summary::candidate_hints),
                      field("suppressed_hints", &Summary::suppressed_hints),
                      field("rejected_hints", &Summary::rejected_hints),
                      field("avg_policy_strength", &Summary::avg_policy_strength),
                      field("avg_risk_score", &Summary::avg_risk_score),
                      field("action_summaries", &Summary::action_summaries),
                      field("domain_summaries", &Summary::domain_summaries)};
  }
};

// The totals cover every hint. The limits cut only the lists: the commonest kinds of action, and the areas of highest
// pressure (12 unless a limit is given, and never more than 32).
PolicyLifecycleSummary policy_lifecycle_summary(const PolicyEngine& layer, std::optional<uint64_t> action_limit,
                                                std::optional<uint64_t> domain_limit);

}  // namespace vesk
