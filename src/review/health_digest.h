#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/fields.h"
#include "history/reflections.h"
#include "history/trends.h"
#include "review/correction_target.h"

// One overview of the memory's state, with the most pressing things for an operator to look at.
namespace vesk {

struct OperatorReviewIssue {
  std::string kind;
  std::string target_id;
  std::string namespace_name;
  std::string title;
  float score = 0;
  std::string severity;

  static constexpr TypeInfo kInfo = result_class("OperatorReviewIssue");
  static constexpr auto fields() {
    using I = OperatorReviewIssue;
    return std::tuple{
        field("kind", &I::kind),   field("target_id", &I::target_id), field("namespace", &I::namespace_name),
        field("title", &I::title), field("score", &I::score),         field("severity", &I::severity)};
  }
};

struct MemoryHealthDigest {
  uint64_t total_records = 0;
  bool startup_has_recovery_warnings = false;
  uint64_t high_salience_record_count = 0;
  float avg_salience = 0;
  float max_salience = 0;
  uint64_t reflection_summary_count = 0;
  uint64_t reflection_high_severity_findings = 0;
  uint64_t contradiction_cluster_count = 0;
  uint64_t high_volatility_belief_count = 0;
  uint64_t low_stability_belief_count = 0;
  uint64_t recent_correction_count = 0;
  uint64_t suppressed_policy_hint_count = 0;
  uint64_t rejected_policy_hint_count = 0;
  uint64_t policy_pressure_area_count = 0;
  std::string maintenance_trend_direction;
  std::string latest_dominant_phase;  // Empty before the first cycle.
  std::vector<OperatorReviewIssue> top_issues;

  static constexpr TypeInfo kInfo = result_class("MemoryHealthDigest");
  static constexpr auto fields() {
    using D = MemoryHealthDigest;
    return std::tuple{field("total_records", &D::total_records),
                      field("startup_has_recovery_warnings", &D::startup_has_recovery_warnings),
                      field("high_salience_record_count", &D::high_salience_record_count),
                      field("avg_salience", &D::avg_salience),
                      field("max_salience", &D::max_salience),
                      field("reflection_summary_count", &D::reflection_summary_count),
                      field("reflection_high_severity_findings", &D::reflection_high_severity_findings),
                      field("contradiction_cluster_count", &D::contradiction_cluster_count),
                      field("high_volatility_belief_count", &D::high_volatility_belief_count),
                      field("low_stability_belief_count", &D::low_stability_belief_count),
                      field("recent_correction_count", &D::recent_correction_count),
                      field("suppressed_policy_hint_count", &D::suppressed_policy_hint_count),
                      field("rejected_policy_hint_count", &D::rejected_policy_hint_count),
                      field("policy_pressure_area_count", &D::policy_pressure_area_count),
                      field("maintenance_trend_direction", &D::maintenance_trend_direction),
                      field("latest_dominant_phase", &D::latest_dominant_phase),
                      field("top_issues", &D::top_issues)};
  }
};

// How many issues a digest lists, and how deep it looks into each source: 8 unless the caller asks, and never more
// than 20.
constexpr uint64_t health_issue_limit(std::optional<uint64_t> asked) {
  return std::min<uint64_t>(asked.value_or(8), 20);
}

// What the digest reads beside the layers. The histories' own summaries are made under their own locks.
struct HealthSources {
  std::span<const CorrectionEntry> corrections;
  const ReflectionDigest& reflections;  // Over as many summaries as the digest lists issues.
  const MaintenanceTrendSummary& trends;
  bool startup_has_recovery_warnings = false;
};

// The caller holds the read guards of the records, the beliefs, the causal patterns and the policy hints.
MemoryHealthDigest memory_health_digest(const KnowledgeViews& views, const HealthSources& sources,
                                        uint64_t issue_limit);

}  // namespace vesk
