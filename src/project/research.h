#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/containers.h"
#include "base/fields.h"
#include "project/evidence.h"

namespace vesk {

// What is fixed when a research project starts.
struct ResearchPlan {
  std::string id;
  std::string topic;
  std::string depth;
  Strings queries;

  static constexpr TypeInfo kInfo = plain_type("ResearchPlan");
  static constexpr auto fields() {
    return std::tuple{field("id", &ResearchPlan::id), field("topic", &ResearchPlan::topic),
                      field("depth", &ResearchPlan::depth), field("queries", &ResearchPlan::queries)};
  }
};

// As much of a finding as the report shows.
struct ResearchFinding {
  std::string query;
  std::string result;
  std::optional<AnswerPermission> admission;  // Only evidence has one.
};

enum class ResearchStatus { Active, Completed };

struct ResearchProject : ResearchPlan {
  std::string created_at;
  std::vector<ResearchFinding> findings;
  ResearchStatus status = ResearchStatus::Active;
};

[[noreturn]] void fail_project_not_found(std::string_view project_id);

// The research projects started since the engine was opened. They are never saved; only their records last.
class ResearchProjects {
 public:
  ResearchPlan start(std::string topic, std::optional<std::string> depth);

  // Each of the following throws when there is no such project.
  const ResearchProject& at(std::string_view project_id) const;

  // Also throws unless the project is active.
  void append_research_finding(std::string_view project_id, ResearchFinding finding);

  // Gives the project as it stands, for its report. Until the matching end_completion it takes no findings, since
  // the report would miss them. A project can be completed any number of times, also at once.
  ResearchProject begin_completion(std::string_view project_id);
  // Without a report the project is left as it was.
  void end_completion(std::string_view project_id, bool report_written);

 private:
  struct Entry {
    ResearchProject project;
    size_t completions_under_way = 0;
  };

  SortedMap<Entry> entries_;
};

}  // namespace vesk
