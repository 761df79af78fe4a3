#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/containers.h"
#include "base/fields.h"

namespace vesk {

namespace severities {
constexpr std::string_view kHigh = "high";
constexpr std::string_view kMedium = "medium";
constexpr std::string_view kLow = "low";
}  // namespace severities

inline std::string severity_word(bool is_high, bool is_medium) {
  if (is_high) return std::string(severities::kHigh);
  return std::string(is_medium ? severities::kMedium : severities::kLow);
}

struct ReflectionFinding {
  std::string kind;
  std::string namespace_name;
  std::string title;
  std::string detail;
  Strings related_ids;
  float score = 0;  // Higher is more pressing.
  std::string severity;

  static constexpr TypeInfo kInfo =
      result_class("ReflectionFinding", "Single bounded reflection finding emitted during maintenance.");
  static constexpr auto fields() {
    using Self = ReflectionFinding;
    return std::tuple{
        field("kind", &Self::kind),        field("namespace", &Self::namespace_name), field("title", &Self::title),
        field("detail", &Self::detail),    field("related_ids", &Self::related_ids),  field("score", &Self::score),
        field("severity", &Self::severity)};
  }
};

struct ReflectionJobReport {
  uint64_t jobs_run = 0;
  uint64_t blocker_findings = 0;
  uint64_t contradiction_findings = 0;
  uint64_t trend_findings = 0;
  uint64_t total_findings = 0;
  bool capped = false;  // The jobs find at most five things between them, which a summary always has room for.

  static constexpr TypeInfo kInfo =
      result_class("ReflectionJobReport", "Compact report about reflection jobs executed in one cycle.");
  static constexpr auto fields() {
    using Self = ReflectionJobReport;
    return std::tuple{field("jobs_run", &Self::jobs_run),
                      field("blocker_findings", &Self::blocker_findings),
                      field("contradiction_findings", &Self::contradiction_findings),
                      field("trend_findings", &Self::trend_findings),
                      field("total_findings", &Self::total_findings),
                      field("capped", &Self::capped)};
  }
};

struct ReflectionSummary {
  std::string timestamp;
  std::string digest;
  std::string dominant_phase;
  ReflectionJobReport report;
  std::vector<ReflectionFinding> findings;  // By falling score.

  static constexpr TypeInfo kInfo =
      result_class("ReflectionSummary", "Bounded maintenance-time synthesis summary over one cycle.");
  static constexpr auto fields() {
    using Self = ReflectionSummary;
    return std::tuple{field("timestamp", &Self::timestamp), field("digest", &Self::digest),
                      field("dominant_phase", &Self::dominant_phase), field("report", &Self::report),
                      field("findings", &Self::findings)};
  }
};

struct ReflectionKindSummary {
  std::string kind;
  uint64_t count = 0;
  uint64_t high_severity_count = 0;
  float avg_score = 0;

  static constexpr TypeInfo kInfo = result_class(
      "ReflectionKindSummary", "Aggregated rollup for one reflection finding kind across recent summaries.");
  static constexpr auto fields() {
    using Self = ReflectionKindSummary;
    return std::tuple{field("kind", &Self::kind), field("count", &Self::count),
                      field("high_severity_count", &Self::high_severity_count), field("avg_score", &Self::avg_score)};
  }
};

struct ReflectionDigest {
  uint64_t summary_count = 0;
  uint64_t total_findings = 0;
  uint64_t high_severity_findings = 0;
  std::string latest_timestamp;
  std::string latest_dominant_phase;
  std::vector<ReflectionKindSummary> kinds;
  Strings namespaces;
  std::vector<ReflectionFinding> top_findings;

  static constexpr TypeInfo kInfo =
      result_class("ReflectionDigest", "Aggregated digest across recent reflection summaries.");
  static constexpr auto fields() {
    using Self = ReflectionDigest;
    return std::tuple{field("summary_count", &Self::summary_count),
                      field("total_findings", &Self::total_findings),
                      field("high_severity_findings", &Self::high_severity_findings),
                      field("latest_timestamp", &Self::latest_timestamp),
                      field("latest_dominant_phase", &Self::latest_dominant_phase),
                      field("kinds", &Self::kinds),
                      field("namespaces", &Self::namespaces),
                      field("top_findings", &Self::top_findings)};
  }
};

// Oldest first.
using ReflectionHistory = std::vector<ReflectionSummary>;

// Keeps the newest 16.
void append_reflection_summary(ReflectionHistory& history, ReflectionSummary summary);

// Both look at the newest summaries: 8 unless a limit is given, which is clamped to 1 to 32. The list is newest first.
std::vector<ReflectionSummary> latest_reflection_summaries(const ReflectionHistory& history,
                                                           std::optional<uint64_t> limit);
ReflectionDigest build_reflection_digest(const ReflectionHistory& history, std::optional<uint64_t> limit);

}  // namespace vesk
