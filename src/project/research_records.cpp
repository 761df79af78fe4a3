#include "project/research_records.h"

#include <fmt/core.h>

#include "base/text.h"
#include "project/project.h"
#include "record/conventions.h"

namespace vesk {
namespace {

const char* status_name(ResearchStatus status) { return status == ResearchStatus::Active ? "active" : "completed"; }

StringMap project_metadata(const ResearchProject& project) {
  StringMap metadata = project_membership(project.id);
  metadata.emplace(keys::kProjectTopic, project.topic);
  metadata.emplace("project_depth", project.depth);
  metadata.emplace(keys::kProjectStatus, status_name(project.status));
  return metadata;
}

StringMap anchor_metadata(const ResearchProject& project) {
  StringMap metadata = project_metadata(project);
  metadata.emplace("project_created_at", project.created_at);
  return metadata;
}

std::string anchor_content(const ResearchProject& project) {
  return fmt::format("Research Project: {}\nDepth: {}\nStatus: {}\nProject ID: {}", project.topic, project.depth,
                     status_name(project.status), project.id);
}

bool has_evidence(const ResearchProject& project) {
  return std::ranges::any_of(project.findings, [](const auto& finding) { return finding.admission.has_value(); });
}

std::string finding_lines(const ResearchProject& project) {
  Strings lines;
  for (const auto& [query, result, admission] : project.findings) {
    if (admission == AnswerPermission::Block) continue;
    const char* mark = !admission ? "" : admission == AnswerPermission::Cite ? "[citable] " : "[context only] ";
    lines.push_back(fmt::format("- {}{}: {}", mark, query, result));
  }
  return join(lines, "\n");
}

std::string report_body(const ResearchProject& project, std::optional<std::string_view> synthesis) {
  if (!synthesis) return "Findings:\n" + finding_lines(project);
  return has_evidence(project) ? "Admitted findings:\n" + finding_lines(project) : std::string(*synthesis);
}

StringMap report_metadata(const ResearchProject& project, bool has_synthesis) {
  const auto count_of = [&](AnswerPermission admission) {
    return std::to_string(std::ranges::count(project.findings, std::optional(admission), &ResearchFinding::admission));
  };
  StringMap metadata = project_metadata(project);
  metadata.emplace("finding_count", std::to_string(project.findings.size()));
  metadata.emplace("evidence_aware", fmt::format("{}", has_evidence(project)));
  metadata.emplace("admitted_finding_count", count_of(AnswerPermission::Cite));
  metadata.emplace("context_only_finding_count", count_of(AnswerPermission::ContextOnly));
  metadata.emplace("blocked_finding_count", count_of(AnswerPermission::Block));
  metadata.emplace("synthesis_omitted_for_evidence_safety", fmt::format("{}", has_synthesis && has_evidence(project)));
  return metadata;
}

}  // namespace

StoreRequest anchor_request(const ResearchProject& project) {
  return {.content = anchor_content(project),
          .level = Level::Domain,
          .tags = Strings{std::string(tags::kResearchProject)},
          .metadata = anchor_metadata(project),
          .deduplicate = false};
}

void refresh_anchor(Record& anchor, const ResearchProject& project) {
  anchor.content = anchor_content(project);
  write_over(anchor.metadata, anchor_metadata(project));
}

StoreRequest report_request(const ResearchProject& project, std::optional<std::string_view> synthesis) {
  return {.content = fmt::format("Research: {}\n\n{}", project.topic, report_body(project, synthesis)),
          .level = Level::Domain,
          .tags = Strings{std::string(tags::kResearchReport)},
          .source_type = "retrieved",
          .metadata = report_metadata(project, synthesis.has_value()),
          .deduplicate = false};
}

}  // namespace vesk
