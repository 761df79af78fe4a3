#include "history/trends.h"

#include "base/containers.h"
#include "base/number.h"

namespace vesk {
namespace {

constexpr size_t kMostSnapshots = 32;

float pressure(const MaintenanceTrendSnapshot& snapshot) {
  constexpr float kRateWeight = 10.0f;
  return static_cast<float>(snapshot.volatile_records) + static_cast<float>(snapshot.correction_events) +
         kRateWeight * snapshot.policy_suppression_rate + kRateWeight * snapshot.causal_rejection_rate;
}

}  // namespace

void append_trend_snapshot(TrendHistory& history, MaintenanceTrendSnapshot snapshot) {
  // The total falls when the audit log is rotated.
  snapshot.correction_events =
      history.empty() ? 0 : saturating_sub(snapshot.cumulative_corrections, history.back().cumulative_corrections);
  history.push_back(std::move(snapshot));
  keep_last(history, kMostSnapshots);
}

MaintenanceTrendSummary summarize_trends(const TrendHistory& history) {
  if (history.empty()) return {};
  const auto mean = [&]<class Number>(Number MaintenanceTrendSnapshot::*figure) {
    Number sum = 0;
    for (const MaintenanceTrendSnapshot& snapshot : history) sum += snapshot.*figure;
    return sum / static_cast<Number>(history.size());
  };
  uint64_t corrections = 0;
  for (const auto& snapshot : history) corrections = saturating_add(corrections, snapshot.correction_events);

  return {.snapshot_count = history.size(),
          .recent = history,
          .avg_belief_churn = mean(&MaintenanceTrendSnapshot::belief_churn),
          .avg_causal_rejection_rate = mean(&MaintenanceTrendSnapshot::causal_rejection_rate),
          .avg_policy_suppression_rate = mean(&MaintenanceTrendSnapshot::policy_suppression_rate),
          .avg_cycle_time_ms = mean(&MaintenanceTrendSnapshot::cycle_time_ms),
          .avg_correction_events = ratio(corrections, history.size()),
          .total_corrections_in_window = corrections,
          .latest_dominant_phase = history.back().dominant_phase};
}

TrendDirection trend_direction(const TrendHistory& history) {
  constexpr float kNotableChange = 1.0f;
  if (history.size() < 2) return TrendDirection::InsufficientData;
  const float change = pressure(history.back()) - pressure(history.front());
  if (change > kNotableChange) return TrendDirection::Worsening;
  return change < -kNotableChange ? TrendDirection::Improving : TrendDirection::Stable;
}

}  // namespace vesk
