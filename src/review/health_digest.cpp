#include "review/health_digest.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/text.h"
#include "belief/contradictions.h"
#include "belief/instability.h"
#include "policy/summaries.h"
#include "record/salience.h"
#include "review/correction_log.h"
#include "review/review_order.h"
#include "table/record_table.h"

namespace vesk {
namespace {

constexpr size_t kTitleChars = 48;

// The scores from which an issue of each kind is of medium and of high severity.
struct SeverityBand {
  float high;
  float medium;
};
constexpr SeverityBand kVolatilityBand{.high = 0.45f, .medium = 0.25f};
constexpr SeverityBand kContradictionBand{.high = 1.2f, .medium = 0.6f};
constexpr SeverityBand kSalienceBand{.high = 0.9f, .medium = kHighSalience};
constexpr SeverityBand kPressureBand{.high = 1.2f, .medium = 0.7f};

std::string severity_in(float score, SeverityBand band) { return severity_of_score(score, band.high, band.medium); }

class Issues {
 public:
  void add(OperatorReviewIssue issue) { issues_.push_back(std::move(issue)); }

  // The most pressing first; issues alike in score, kind and target keep their order.
  std::vector<OperatorReviewIssue> most_pressing(uint64_t limit) && {
    std::stable_sort(issues_.begin(), issues_.end(), [](const OperatorReviewIssue& a, const OperatorReviewIssue& b) {
      return std::tuple(score_key(b.score), a.kind, a.target_id) < std::tuple(score_key(a.score), b.kind, b.target_id);
    });
    keep_first(issues_, limit);
    return std::move(issues_);
  }

 private:
  std::vector<OperatorReviewIssue> issues_;
};

void add_belief_issues(const BeliefEngine& layer, uint64_t limit, Issues& issues) {
  for (const Belief& belief : high_volatility_beliefs(layer, kHighVolatility, limit)) {
    issues.add({"belief_instability", belief.id, std::string(namespace_of(belief)),
                fmt::format("High-volatility belief {}", belief.key), belief.volatility,
                severity_in(belief.volatility, kVolatilityBand)});
  }
}

void add_cluster_issues(const std::vector<ContradictionCluster>& clusters, Issues& issues) {
  for (const ContradictionCluster& cluster : clusters) {
    const float score = std::min(cluster.total_conflict_mass, 1.0f) + cluster.avg_volatility;
    issues.add({"contradiction_cluster", cluster.id, cluster.namespace_name,
                fmt::format("Contradiction cluster with {} beliefs", cluster.belief_ids.size()), score,
                severity_in(score, kContradictionBand)});
  }
}

void add_finding_issues(const ReflectionDigest& digest, uint64_t limit, Issues& issues) {
  for (const ReflectionFinding& finding : digest.top_findings) {
    if (limit-- == 0) break;
    issues.add({"reflection_finding", finding.related_ids.empty() ? "" : finding.related_ids.front(),
                finding.namespace_name, finding.title, finding.score, finding.severity});
  }
}

void add_salience_issues(const RecordTable& table, uint64_t limit, Issues& issues) {
  for (const Record* record : high_salience_records(table.records_by_age(), kHighSalience, limit)) {
    issues.add({"high_salience_record", record->id, record->namespace_name,
                fmt::format("High-salience record {}", first_chars(record->content, kTitleChars)), record->salience,
                severity_in(record->salience, kSalienceBand)});
  }
}

void add_pressure_issues(const std::vector<PolicyPressureArea>& areas, Issues& issues) {
  for (const PolicyPressureArea& area : areas) {
    issues.add({"policy_pressure", area.strongest_hint_id, area.namespace_name,
                fmt::format("Policy pressure in {}:{}", area.namespace_name, area.domain), area.advisory_pressure,
                severity_in(area.advisory_pressure, kPressureBand)});
  }
}

void add_correction_issues(const KnowledgeViews& views, std::span<const CorrectionEntry* const> recent,
                           Issues& issues) {
  for (const CorrectionEntry* entry : recent) {
    issues.add({"recent_correction", entry->target_id, correction_namespace(views, *entry),
                fmt::format("Recent {} {}", entry->operation, entry->target_kind), 1.0f,
                std::string(severities::kMedium)});
  }
}

}  // namespace

MemoryHealthDigest memory_health_digest(const KnowledgeViews& views, const HealthSources& sources,
                                        uint64_t issue_limit) {
  const uint64_t n = issue_limit;
  const SalienceSummary salience = salience_summary(views.records.records());
  const BeliefInstabilitySummary instability = belief_instability_summary(views.records, views.beliefs);
  const std::vector<ContradictionCluster> clusters = scan_contradictions(views.records, views.beliefs, {}, n);
  const PolicyLifecycleSummary lifecycle = policy_lifecycle_summary(views.policies, n, n);
  const std::vector<PolicyPressureArea> areas = collect_policy_pressure_areas(views.policies, {}, n);
  std::vector<const CorrectionEntry*> recent = newest_first(sources.corrections);
  keep_first(recent, n);

  Issues issues;
  add_belief_issues(views.beliefs, n, issues);
  add_cluster_issues(clusters, issues);
  add_finding_issues(sources.reflections, n, issues);
  add_salience_issues(views.records, n, issues);
  add_pressure_issues(areas, issues);
  add_correction_issues(views, recent, issues);

  return {
      .total_records = views.records.size(),
      .startup_has_recovery_warnings = sources.startup_has_recovery_warnings,
      .high_salience_record_count = salience.high_salience_count,
      .avg_salience = salience.avg_salience,
      .max_salience = salience.max_salience,
      .reflection_summary_count = sources.reflections.summary_count,
      .reflection_high_severity_findings = sources.reflections.high_severity_findings,
      .contradiction_cluster_count = clusters.size(),
      .high_volatility_belief_count = instability.high_volatility_count,
      .low_stability_belief_count = instability.low_stability_count,
      .recent_correction_count = recent.size(),
      .suppressed_policy_hint_count = lifecycle.suppressed_hints,
      .rejected_policy_hint_count = lifecycle.rejected_hints,
      .policy_pressure_area_count = areas.size(),
      .maintenance_trend_direction = std::string(variant_name(trend_direction(sources.trends.recent))),
      .latest_dominant_phase = sources.trends.latest_dominant_phase,
      .top_issues = std::move(issues).most_pressing(n),
  };
}

}  // namespace vesk
