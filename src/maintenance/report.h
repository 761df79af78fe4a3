#pragma once

#include <cstdint>
#include <string>

#include "base/containers.h"
#include "base/fields.h"
#include "belief/phase_report.h"
#include "causal/phase_report.h"
#include "concept/reports.h"
#include "history/reflections.h"
#include "history/trends.h"
#include "maintenance/feedback_audit.h"
#include "maintenance/layer_stability.h"
#include "maintenance/load.h"
#include "maintenance/phase_reports.h"
#include "policy/phase_report.h"

namespace vesk {

struct MaintenanceReport {
  std::string timestamp;
  DecayReport decay;
  ReflectReport reflect;
  EpistemicPhaseReport epistemic;
  uint64_t insights_found = 0;
  BeliefPhaseReport belief;
  ConceptPhaseReport concepts;
  CausalPhaseReport causal;
  PolicyPhaseReport policy;
  FeedbackAuditReport feedback;
  ConsolidationReport consolidation;
  uint64_t cross_connections = 0;
  Strings task_reminders;
  uint64_t records_archived = 0;
  uint64_t total_records = 0;        // When the cycle began.
  uint64_t experience_injected = 0;  // Nothing queues experiences, so this stays 0.
  PhaseTimings timings;
  LayerStability stability;
  ConceptSurfaceTelemetry concept_surface;
  ReflectionSummary reflection;
  MaintenanceTrendSummary trend_summary;
  MaintenanceHotspots hotspots;

  static constexpr TypeInfo kInfo = result_class("MaintenanceReport", "Full maintenance cycle report.");
  static constexpr auto fields() {
    using Self = MaintenanceReport;
    return std::tuple{
        field("timestamp", &Self::timestamp),
        field("decay", &Self::decay),
        field("reflect", &Self::reflect),
        field("epistemic", &Self::epistemic),
        field("insights_found", &Self::insights_found),
        field("belief", &Self::belief),
        field("concept", &Self::concepts),
        field("causal", &Self::causal),
        field("policy", &Self::policy),
        field("feedback", &Self::feedback),
        field("consolidation", &Self::consolidation),
        field("cross_connections", &Self::cross_connections),
        field("task_reminders", &Self::task_reminders),
        field("records_archived", &Self::records_archived),
        field("total_records", &Self::total_records),
        field("experience_injected", &Self::experience_injected)
            .documented("Phase 3.6: records injected from the experience queue this cycle."),
        field("timings", &Self::timings).documented("Per-phase timing breakdown."),
        field("stability", &Self::stability).documented("Cross-cycle identity stability."),
        field("concept_surface", &Self::concept_surface)
            .documented("Audit/telemetry for the bounded concept inspection surface."),
        field("reflection", &Self::reflection).documented("Bounded maintenance-time synthesis emitted for this cycle."),
        field("trend_summary", &Self::trend_summary)
            .documented("Bounded trend summary across recent maintenance cycles."),
        field("hotspots", &Self::hotspots).documented("Scalability-oriented load and hot-spot accounting.")};
  }
};

// Fills in the hot spots that follow from the rest of the report, the dominant phase among them.
void derive_hotspots(MaintenanceReport& report);

// The headline figures of a cycle whose hot spots are known.
MaintenanceTrendSnapshot trend_snapshot_of(const MaintenanceReport& report, uint64_t cumulative_corrections);

}  // namespace vesk
