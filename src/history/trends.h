#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/fields.h"

namespace vesk {

struct MaintenanceTrendSnapshot {
  std::string timestamp;
  uint64_t total_records = 0;
  uint64_t records_archived = 0;
  uint64_t insights_found = 0;
  uint64_t volatile_records = 0;
  float belief_churn = 0;
  float causal_rejection_rate = 0;
  float policy_suppression_rate = 0;
  uint64_t feedback_beliefs_touched = 0;
  float feedback_net_confidence_delta = 0;
  float feedback_net_volatility_delta = 0;
  uint64_t correction_events = 0;  // Since the snapshot before.
  uint64_t cumulative_corrections = 0;
  double cycle_time_ms = 0;
  std::string dominant_phase;

  static constexpr TypeInfo kInfo =
      result_class("MaintenanceTrendSnapshot", "Persisted bounded maintenance trend snapshot for one cycle.");
  static constexpr auto fields() {
    using Self = MaintenanceTrendSnapshot;
    return std::tuple{field("timestamp", &Self::timestamp),
                      field("total_records", &Self::total_records),
                      field("records_archived", &Self::records_archived),
                      field("insights_found", &Self::insights_found),
                      field("volatile_records", &Self::volatile_records),
                      field("belief_churn", &Self::belief_churn),
                      field("causal_rejection_rate", &Self::causal_rejection_rate),
                      field("policy_suppression_rate", &Self::policy_suppression_rate),
                      field("feedback_beliefs_touched", &Self::feedback_beliefs_touched),
                      field("feedback_net_confidence_delta", &Self::feedback_net_confidence_delta),
                      field("feedback_net_volatility_delta", &Self::feedback_net_volatility_delta),
                      field("correction_events", &Self::correction_events),
                      field("cumulative_corrections", &Self::cumulative_corrections),
                      field("cycle_time_ms", &Self::cycle_time_ms),
                      field("dominant_phase", &Self::dominant_phase)};
  }
};

// Oldest first.
using TrendHistory = std::vector<MaintenanceTrendSnapshot>;

struct MaintenanceTrendSummary {
  uint64_t snapshot_count = 0;
  TrendHistory recent;
  float avg_belief_churn = 0;
  float avg_causal_rejection_rate = 0;
  float avg_policy_suppression_rate = 0;
  double avg_cycle_time_ms = 0;
  float avg_correction_events = 0;
  uint64_t total_corrections_in_window = 0;
  std::string latest_dominant_phase;

  static constexpr TypeInfo kInfo =
      result_class("MaintenanceTrendSummary", "Bounded trend summary across recent maintenance cycles.");
  static constexpr auto fields() {
    using Self = MaintenanceTrendSummary;
    return std::tuple{field("snapshot_count", &Self::snapshot_count),
                      field("recent", &Self::recent),
                      field("avg_belief_churn", &Self::avg_belief_churn),
                      field("avg_causal_rejection_rate", &Self::avg_causal_rejection_rate),
                      field("avg_policy_suppression_rate", &Self::avg_policy_suppression_rate),
                      field("avg_cycle_time_ms", &Self::avg_cycle_time_ms),
                      field("avg_correction_events", &Self::avg_correction_events),
                      field("total_corrections_in_window", &Self::total_corrections_in_window),
                      field("latest_dominant_phase", &Self::latest_dominant_phase)};
  }
};

// Works out the snapshot's correction_events, appends it, and keeps the newest 32.
void append_trend_snapshot(TrendHistory& history, MaintenanceTrendSnapshot snapshot);

MaintenanceTrendSummary summarize_trends(const TrendHistory& history);

enum class TrendDirection { InsufficientData, Improving, Stable, Worsening };

constexpr auto describe(TrendDirection) {
  return enumeration(plain_type("TrendDirection"), {"insufficient_data", "improving", "stable", "worsening"});
}

// How the pressure on the memory changed from the oldest snapshot to the newest.
TrendDirection trend_direction(const TrendHistory& history);

}  // namespace vesk
