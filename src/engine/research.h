#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "project/research.h"

// A research project collects findings in memory, and leaves a report when it is completed. The caller holds no lock.
namespace vesk {

ResearchPlan start_research(EngineState& engine, std::string topic, std::optional<std::string> depth);

// Both throw unless the project was started on this engine and is active.
void add_research_finding(EngineState& engine, std::string_view project_id, std::string query, std::string result);
EvidenceReceipt register_evidence_finding(EngineState& engine, std::string_view project_id, std::string query,
                                          std::string result, const EvidenceClaim& claim);

// Stores the report, marks the anchor as completed in the same step, and gives the report's id. After a failure the
// project is as it was.
std::string complete_research(EngineState& engine, std::string_view project_id,
                              std::optional<std::string_view> synthesis);

// Stores the anchor of a research project that so far exists only in memory. Throws when the id names no project.
void resolve_project_anchor(EngineState& engine, std::string_view project_id);

}  // namespace vesk
