#pragma once

#include <fmt/core.h>

#include <span>
#include <vector>

#include "base/time.h"
#include "maintenance/insight.h"
#include "table/record_table.h"

// What the detectors behind insights.h share.
namespace vesk {

// Takes what the detectors find, and either keeps it or only counts it.
class InsightSink {
 public:
  enum class Mode { Keep, Count };
  explicit InsightSink(Mode mode) : mode_(mode) {}

  // The phase of the insights that follow.
  void begin(InsightPhase phase) { phase_ = phase; }

  // `build` returns one insight. It is called only when insights are kept.
  template <class Build>
  void add(Build build) {
    add_many(1, [&](const auto& keep) { keep(build()); });
  }

  // The same for `count` insights, each of which `build_all` hands to the function that it is given.
  template <class BuildAll>
  void add_many(uint64_t count, BuildAll build_all) {
    count_ += count;
    if (mode_ == Mode::Count) return;
    build_all([&](Insight insight) { kept_.emplace_back(std::move(insight)).phase = phase_; });
  }

  uint64_t count() const { return count_; }
  std::vector<Insight> take() && { return std::move(kept_); }

 private:
  Mode mode_;
  InsightPhase phase_{};
  uint64_t count_ = 0;
  std::vector<Insight> kept_;
};

void record_health_insights(const RecordTable& table, InsightSink& sink);
void relationship_insights(const RecordTable& table, InsightSink& sink);
void cross_domain_insights(const RecordTable& table, InsightSink& sink);
// One step of the last.
void detect_knowledge_gaps(const RecordTable& table, InsightSink& sink);

Strings ids_at(const RecordTable& table, std::span<const Slot> slots);

// One insight about all these records, unless there are none. The description is their number and then `what`.
void add_headcount(InsightSink& sink, const RecordTable& table, std::span<const Slot> slots, std::string_view type,
                   InsightSeverity severity, std::string_view what, StringMap further_evidence = {});

inline double idle_days(const Record& record, double now) { return (now - record.last_activated) / kSecondsPerDay; }
inline std::string two_decimals(float value) { return fmt::format("{:.2f}", value); }

}  // namespace vesk
