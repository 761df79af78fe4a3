#pragma once

#include <vector>

#include "belief/instability.h"
#include "history/reflections.h"
#include "history/trends.h"

// The digests of maintenance and beliefs as plain dicts, where they would otherwise be objects. Each form is its
// value with another Python face.
namespace vesk {

template <class Form, class Value>
std::vector<Form> forms_of(const std::vector<Value>& values) {
  std::vector<Form> forms;
  forms.reserve(values.size());
  for (const Value& value : values) forms.push_back({value});
  return forms;
}

struct FindingForm : ReflectionFinding {
  static constexpr TypeInfo kInfo = plain_type("ReflectionFindingDict");
};

struct ReflectionKindForm : ReflectionKindSummary {
  static constexpr TypeInfo kInfo = plain_type("ReflectionKindSummaryDict");
};

struct ReflectionDigestForm : ReflectionDigest {
  static constexpr TypeInfo kInfo = plain_type("ReflectionDigestDict");
  static constexpr auto fields() {
    using D = ReflectionDigestForm;
    return std::tuple{
        field("summary_count", &D::summary_count),
        field("total_findings", &D::total_findings),
        field("high_severity_findings", &D::high_severity_findings),
        field("latest_timestamp", &D::latest_timestamp),
        field("latest_dominant_phase", &D::latest_dominant_phase),
        python_field("kinds", [](const D& digest) { return forms_of<ReflectionKindForm>(digest.kinds); }),
        field("namespaces", &D::namespaces),
        python_field("top_findings", [](const D& digest) { return forms_of<FindingForm>(digest.top_findings); })};
  }
};

struct TrendSnapshotForm : MaintenanceTrendSnapshot {
  static constexpr TypeInfo kInfo = plain_type("MaintenanceTrendSnapshotDict");
};

// The list of snapshots comes last here, unlike in the class.
struct TrendSummaryForm : MaintenanceTrendSummary {
  static constexpr TypeInfo kInfo = plain_type("MaintenanceTrendSummaryDict");
  static constexpr auto fields() {
    using T = TrendSummaryForm;
    return std::tuple{
        field("snapshot_count", &T::snapshot_count),
        field("avg_belief_churn", &T::avg_belief_churn),
        field("avg_causal_rejection_rate", &T::avg_causal_rejection_rate),
        field("avg_policy_suppression_rate", &T::avg_policy_suppression_rate),
        field("avg_cycle_time_ms", &T::avg_cycle_time_ms),
        field("avg_correction_events", &T::avg_correction_events),
        field("total_corrections_in_window", &T::total_corrections_in_window),
        field("latest_dominant_phase", &T::latest_dominant_phase),
        python_field("recent", [](const T& summary) { return forms_of<TrendSnapshotForm>(summary.recent); })};
  }
};

struct VolatilityBandsForm : BeliefVolatilityBands {
  static constexpr TypeInfo kInfo = plain_type("BeliefVolatilityBandsDict");
};

struct BeliefInstabilityForm : BeliefInstabilitySummary {
  static constexpr TypeInfo kInfo = plain_type("BeliefInstabilitySummaryDict");
  static constexpr auto fields() {
    using B = BeliefInstabilityForm;
    return std::tuple{field("total_beliefs", &B::total_beliefs),
                      field("resolved", &B::resolved),
                      field("unresolved", &B::unresolved),
                      field("singleton", &B::singleton),
                      field("empty", &B::empty),
                      field("contradiction_cluster_count", &B::contradiction_cluster_count),
                      field("high_volatility_count", &B::high_volatility_count),
                      field("low_stability_count", &B::low_stability_count),
                      field("avg_volatility", &B::avg_volatility),
                      field("avg_stability", &B::avg_stability),
                      python_field("volatility_bands",
                                   [](const B& summary) { return VolatilityBandsForm{summary.volatility_bands}; })};
  }
};

}  // namespace vesk
