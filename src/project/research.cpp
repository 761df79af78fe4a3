#include "project/research.h"

#include "base/error.h"
#include "base/random.h"
#include "base/time.h"

namespace vesk {
namespace {

Strings suggested_queries(std::string_view topic, std::string_view depth) {
  const int count = depth == "quick" ? 2 : depth == "deep" ? 7 : 4;
  Strings queries;
  for (int number = 1; number <= count; ++number) queries.push_back(fmt::format("{} query {}", topic, number));
  return queries;
}

template <class Entries>
auto& entry_of(Entries& entries, std::string_view project_id) {
  auto* entry = find_value(entries, project_id);
  if (!entry) fail_project_not_found(project_id);
  return *entry;
}

}  // namespace

void fail_project_not_found(std::string_view project_id) { fail("Project {} not found", project_id); }

ResearchPlan ResearchProjects::start(std::string topic, std::optional<std::string> depth) {
  ResearchPlan plan{random_uuid(), std::move(topic), std::move(depth).value_or("standard")};
  plan.queries = suggested_queries(plan.topic, plan.depth);
  entries_.emplace(plan.id, Entry{{plan, now_rfc3339()}});
  return plan;
}

const ResearchProject& ResearchProjects::at(std::string_view project_id) const {
  return entry_of(entries_, project_id).project;
}

void ResearchProjects::append_research_finding(std::string_view project_id, ResearchFinding finding) {
  Entry& entry = entry_of(entries_, project_id);
  if (entry.project.status != ResearchStatus::Active || entry.completions_under_way > 0) fail("Project is not active");
  entry.project.findings.push_back(std::move(finding));
}

ResearchProject ResearchProjects::begin_completion(std::string_view project_id) {
  Entry& entry = entry_of(entries_, project_id);
  ++entry.completions_under_way;
  return entry.project;
}

void ResearchProjects::end_completion(std::string_view project_id, bool report_written) {
  Entry& entry = entry_of(entries_, project_id);
  --entry.completions_under_way;
  if (report_written) entry.project.status = ResearchStatus::Completed;
}

}  // namespace vesk
