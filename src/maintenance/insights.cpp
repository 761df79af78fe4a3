#include "maintenance/insights.h"

#include "maintenance/decay.h"
#include "maintenance/insight_detectors.h"
#include "maintenance/levels.h"
#include "maintenance/selection.h"

namespace vesk {
namespace {

void run_detectors(const RecordTable& table, std::optional<InsightPhase> only, InsightSink& sink) {
  constexpr std::pair<InsightPhase, void (*)(const RecordTable&, InsightSink&)> kDetectors[] = {
      {InsightPhase::RecordHealth, record_health_insights},
      {InsightPhase::Relationships, relationship_insights},
      {InsightPhase::CrossDomain, cross_domain_insights},
  };
  for (const auto& [phase, detect] : kDetectors) {
    if (only && only != phase) continue;
    sink.begin(phase);
    detect(table, sink);
  }
}

bool is_about_to_fade(const Record& record) {
  constexpr float kSafeStrength = 0.15f;
  return is_live(record) && record.strength < kSafeStrength;
}

}  // namespace

std::vector<Insight> generate_insights(const RecordTable& table, std::optional<InsightPhase> phase) {
  InsightSink sink(InsightSink::Mode::Keep);
  run_detectors(table, phase, sink);
  return std::move(sink).take();
}

uint64_t count_insights(const RecordTable& table) {
  InsightSink sink(InsightSink::Mode::Count);
  run_detectors(table, std::nullopt, sink);
  return sink.count();
}

void record_health_insights(const RecordTable& table, InsightSink& sink) {
  add_headcount(sink, table, slots_where(table, is_about_to_fade), "decay_risks", InsightSeverity::High,
                "records at risk of archival (strength < 0.15)");
  add_headcount(sink, table, slots_where(table, is_ready_for_promotion), "promotion_candidates",
                InsightSeverity::Medium, "records eligible for promotion");
}

Strings ids_at(const RecordTable& table, std::span<const Slot> slots) {
  Strings ids;
  ids.reserve(slots.size());
  for (const Slot slot : slots) ids.push_back(table.at(slot).id);
  return ids;
}

void add_headcount(InsightSink& sink, const RecordTable& table, std::span<const Slot> slots, std::string_view type,
                   InsightSeverity severity, std::string_view what, StringMap further_evidence) {
  if (slots.empty()) return;
  sink.add([&] {
    further_evidence["count"] = std::to_string(slots.size());
    return Insight{.insight_type = type,
                   .severity = severity,
                   .record_ids = ids_at(table, slots),
                   .description = fmt::format("{} {}", slots.size(), what),
                   .evidence = std::move(further_evidence)};
  });
}

}  // namespace vesk
