#include "history/reflections.h"

#include <span>

#include "base/number.h"

namespace vesk {
namespace {

using Findings = std::vector<ReflectionFinding>;

constexpr size_t kMostSummaries = 16;

std::span<const ReflectionSummary> window_of(const ReflectionHistory& history, std::optional<uint64_t> limit) {
  constexpr uint64_t kDefaultWindow = 8;
  constexpr uint64_t kWidestWindow = 32;
  const uint64_t wanted = std::clamp<uint64_t>(limit.value_or(kDefaultWindow), 1, kWidestWindow);
  return std::span(history).last(std::min<uint64_t>(wanted, history.size()));
}

bool is_high_severity(const ReflectionFinding& finding) { return finding.severity == severities::kHigh; }

std::vector<ReflectionKindSummary> roll_up_kinds(const Findings& findings) {
  constexpr size_t kMostKinds = 12;
  struct Totals {
    uint64_t count = 0;
    uint64_t high = 0;
    float score = 0;
  };
  SortedMap<Totals> by_kind;
  for (const ReflectionFinding& finding : findings) {
    Totals& totals = by_kind[finding.kind];
    ++totals.count;
    totals.high += is_high_severity(finding);
    totals.score += finding.score;
  }

  std::vector<ReflectionKindSummary> kinds;
  for (const auto& [kind, totals] : by_kind) {
    kinds.push_back({kind, totals.count, totals.high, ratio(totals.score, totals.count)});
  }
  sort_descending(kinds, [](const auto& k) { return std::tuple(k.high_severity_count, k.count, k.avg_score); });
  keep_first(kinds, kMostKinds);
  return kinds;
}

Strings busiest_namespaces(const Findings& findings) {
  constexpr size_t kMostNamespaces = 8;
  Counts counts;
  for (const ReflectionFinding& finding : findings) ++counts[finding.namespace_name];

  Strings names;
  for (const auto& [name, count] : counts) names.push_back(name);
  sort_descending(names, [&](const std::string& name) { return counts.at(name); });
  keep_first(names, kMostNamespaces);
  return names;
}

Findings top_findings(Findings findings) {
  constexpr size_t kMostFindings = 6;
  std::ranges::stable_sort(findings, [](const ReflectionFinding& a, const ReflectionFinding& b) {
    return std::tie(b.score, a.title) < std::tie(a.score, b.title);
  });
  keep_first(findings, kMostFindings);
  return findings;
}

}  // namespace

void append_reflection_summary(ReflectionHistory& history, ReflectionSummary summary) {
  history.push_back(std::move(summary));
  keep_last(history, kMostSummaries);
}

std::vector<ReflectionSummary> latest_reflection_summaries(const ReflectionHistory& history,
                                                           std::optional<uint64_t> limit) {
  const auto window = window_of(history, limit);
  return {window.rbegin(), window.rend()};
}

ReflectionDigest build_reflection_digest(const ReflectionHistory& history, std::optional<uint64_t> limit) {
  const auto window = window_of(history, limit);
  if (window.empty()) return {};
  Findings findings;
  for (const auto& summary : window) findings.insert(findings.end(), summary.findings.begin(), summary.findings.end());

  return {.summary_count = window.size(),
          .total_findings = findings.size(),
          .high_severity_findings = static_cast<uint64_t>(std::ranges::count_if(findings, is_high_severity)),
          .latest_timestamp = window.back().timestamp,
          .latest_dominant_phase = window.back().dominant_phase,
          .kinds = roll_up_kinds(findings),
          .namespaces = busiest_namespaces(findings),
          .top_findings = top_findings(findings)};
}

}  // namespace vesk
