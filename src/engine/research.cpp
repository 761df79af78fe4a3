#include "engine/research.h"

#include "base/error.h"
#include "engine/store.h"
#include "project/project.h"
#include "project/research_records.h"

namespace vesk {
namespace {

std::string store_report(EngineState& engine, ResearchProject project, std::optional<std::string_view> synthesis) {
  resolve_project_anchor(engine, project.id);
  project.status = ResearchStatus::Completed;
  const auto complete_anchor = [&](const Record& /*report*/, RecordEdits& edits) {
    const Record* anchor = find_project_anchor(edits.table(), project.id);
    if (!anchor) fail("Research project anchor disappeared");
    refresh_anchor(edits.edit(anchor->id), project);
  };
  return store_with_channel(engine, report_request(project, synthesis), complete_anchor).id;
}

}  // namespace

ResearchPlan start_research(EngineState& engine, std::string topic, std::optional<std::string> depth) {
  return engine.research_projects.write()->start(std::move(topic), std::move(depth));
}

void add_research_finding(EngineState& engine, std::string_view project_id, std::string query, std::string result) {
  engine.research_projects.write()->append_research_finding(project_id, {std::move(query), std::move(result)});
}

EvidenceReceipt register_evidence_finding(EngineState& engine, std::string_view project_id, std::string query,
                                          std::string result, const EvidenceClaim& claim) {
  EvidenceReceipt receipt = examine_evidence(claim);
  engine.research_projects.write()->append_research_finding(project_id,
                                                            {std::move(query), std::move(result), receipt.admission});
  return receipt;
}

std::string complete_research(EngineState& engine, std::string_view project_id,
                              std::optional<std::string_view> synthesis) {
  ResearchProject project = engine.research_projects.write()->begin_completion(project_id);
  try {
    std::string report_id = store_report(engine, std::move(project), synthesis);
    engine.research_projects.write()->end_completion(project_id, true);
    return report_id;
  } catch (...) {
    engine.research_projects.write()->end_completion(project_id, false);
    throw;
  }
}

void resolve_project_anchor(EngineState& engine, std::string_view project_id) {
  const auto has_anchor = [&](const RecordTable& table) { return find_project_anchor(table, project_id) != nullptr; };
  if (has_anchor(*engine.records.read())) return;

  const StoreRequest request = anchor_request(engine.research_projects.read()->at(project_id));
  store_unless(engine, request, has_anchor);
}

}  // namespace vesk
