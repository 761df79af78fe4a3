#include "maintenance/reflection_jobs.h"

#include <fmt/core.h>

#include "base/text.h"
#include "base/time.h"
#include "belief/contradictions.h"
#include "maintenance/tasks.h"

namespace vesk {
namespace {

using Findings = std::vector<ReflectionFinding>;

constexpr uint64_t kJobs = 3;
constexpr size_t kMostFindingsOfAJob = 2;

ReflectionFinding contradiction_finding(const ContradictionCluster& cluster) {
  constexpr float kHighVolatility = 0.45f;
  constexpr float kMediumVolatility = 0.2f;
  constexpr float kHighConflict = 1.0f;
  constexpr float kMostScoreForConflict = 1.5f;
  const float volatility = cluster.avg_volatility;
  const float conflict = cluster.total_conflict_mass;
  return {.kind = "unresolved_contradiction",
          .namespace_name = cluster.namespace_name,
          .title = fmt::format("Unresolved contradiction corridor with {} beliefs", cluster.belief_ids.size()),
          .detail = fmt::format("Avg volatility {:.2f}, conflict mass {:.2f}, shared tags: {}.", volatility, conflict,
                                cluster.shared_tags.empty() ? "none" : join(cluster.shared_tags, ", ")),
          .related_ids = cluster.belief_ids,
          .score = volatility + std::min(conflict, kMostScoreForConflict),
          .severity = severity_word(volatility >= kHighVolatility || conflict >= kHighConflict,
                                    volatility >= kMediumVolatility)};
}

Findings contradiction_findings(const RecordTable& table, const BeliefEngine& beliefs) {
  constexpr uint64_t kClustersExamined = 4;
  Findings findings;
  for (const ContradictionCluster& cluster : scan_contradictions(table, beliefs, std::nullopt, kClustersExamined)) {
    if (cluster.unresolved_belief_count > 0 || cluster.total_conflict_mass > 0) {
      findings.push_back(contradiction_finding(cluster));
    }
  }
  return findings;
}

Findings trend_findings(const MaintenanceTrendSummary& trend, std::string_view dominant_phase) {
  constexpr float kTenseChurn = 0.1f;
  constexpr float kTenseSuppression = 0.25f;
  constexpr float kWorseningScore = 0.5f;
  const TrendDirection direction = trend_direction(trend.recent);
  const bool worsening = direction == TrendDirection::Worsening;
  const float churn = trend.avg_belief_churn;
  const float suppression = trend.avg_policy_suppression_rate;
  if (!(worsening || churn >= kTenseChurn || suppression >= kTenseSuppression)) return {};

  return {
      {.kind = "trend_tension",
       .namespace_name = std::string(kDefaultNamespace),
       .title = fmt::format("Maintenance trend is {} with dominant phase {}", variant_name(direction), dominant_phase),
       .detail = fmt::format("Avg belief churn {:.2f}, policy suppression {:.2f}, cycle time {:.0f}ms.", churn,
                             suppression, trend.avg_cycle_time_ms),
       .score = churn + suppression + (worsening ? kWorseningScore : 0.0f),
       .severity = severity_word(worsening, /*is_medium=*/true)}};
}

// Adds the best findings of one job to the others, and returns how many those are.
uint64_t add_best(Findings& all, Findings of_job) {
  sort_descending(of_job, &ReflectionFinding::score);
  keep_first(of_job, kMostFindingsOfAJob);
  all.insert(all.end(), of_job.begin(), of_job.end());
  return of_job.size();
}

std::string digest_line(const Findings& findings) {
  if (findings.empty()) return "No significant reflection findings this cycle.";
  std::string line = fmt::format("{} reflection finding(s): {}", findings.size(), findings[0].title);
  if (findings.size() > 1) line += "; " + findings[1].title;
  return line;
}

}  // namespace

ReflectionSummary run_reflection_jobs(const RecordTable& table, const BeliefEngine& beliefs, std::string_view task_tag,
                                      const MaintenanceReport& cycle) {
  ReflectionSummary summary{.timestamp = cycle.timestamp, .dominant_phase = cycle.hotspots.dominant_phase};
  Findings& findings = summary.findings;
  summary.report = {.jobs_run = kJobs,
                    .blocker_findings = add_best(findings, overdue_task_findings(table, task_tag, today())),
                    .contradiction_findings = add_best(findings, contradiction_findings(table, beliefs)),
                    .trend_findings = add_best(findings, trend_findings(cycle.trend_summary, summary.dominant_phase)),
                    .total_findings = findings.size()};
  sort_descending(findings, &ReflectionFinding::score);
  summary.digest = digest_line(findings);
  return summary;
}

}  // namespace vesk
