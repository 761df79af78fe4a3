#pragma once

#include <optional>
#include <string>
#include <vector>

#include "project/project.h"

// What can be read off a project's records. The anchor is never counted among the members.
namespace vesk {

// How each view names its project.
struct ProjectHeading {
  std::string project_id;
  std::string project_record_id;
  std::string project_topic;
  std::string namespace_name;

  template <class... Fields>
  static constexpr auto heading_and(Fields... own) {
    return std::tuple{field("project_id", &ProjectHeading::project_id),
                      field("project_record_id", &ProjectHeading::project_record_id),
                      field("project_topic", &ProjectHeading::project_topic),
                      field("namespace", &ProjectHeading::namespace_name), own...};
  }
};

struct ProjectGraphSnapshot : ProjectHeading {
  Strings member_record_ids;
  SortedMap<uint64_t> member_tags;
  uint64_t relation_count = 0;

  static constexpr TypeInfo kInfo =
      result_class("ProjectGraphSnapshot", "Inspect-friendly snapshot of a project-scoped structural graph.");
  static constexpr auto fields() {
    return heading_and(field("member_record_ids", &ProjectGraphSnapshot::member_record_ids),
                       field("member_tags", &ProjectGraphSnapshot::member_tags),
                       field("relation_count", &ProjectGraphSnapshot::relation_count));
  }
};

// A member counts in every group whose tag it has.
struct ProjectStatusSnapshot : ProjectHeading {
  std::string project_status;
  uint64_t total_members = 0;
  uint64_t reports = 0;
  uint64_t scheduled_tasks = 0;
  uint64_t open_tasks = 0;
  uint64_t completed_tasks = 0;
  uint64_t todos = 0;
  uint64_t open_todos = 0;
  uint64_t completed_todos = 0;
  uint64_t notes = 0;
  uint64_t due_tasks = 0;
  uint64_t high_priority_todos = 0;

  static constexpr TypeInfo kInfo = result_class(
      "ProjectStatusSnapshot", "Deterministic project status counters derived from project-scoped records.");
  static constexpr auto fields() {
    using Status = ProjectStatusSnapshot;
    return heading_and(field("project_status", &Status::project_status), field("total_members", &Status::total_members),
                       field("reports", &Status::reports), field("scheduled_tasks", &Status::scheduled_tasks),
                       field("open_tasks", &Status::open_tasks), field("completed_tasks", &Status::completed_tasks),
                       field("todos", &Status::todos), field("open_todos", &Status::open_todos),
                       field("completed_todos", &Status::completed_todos), field("notes", &Status::notes),
                       field("due_tasks", &Status::due_tasks),
                       field("high_priority_todos", &Status::high_priority_todos));
  }
};

struct ProjectTimelineEntry {
  std::string record_id;
  std::string content;
  std::string_view kind;
  std::string status;
  double created_at = 0;
  std::optional<std::string> due_date;
  bool overdue = false;
  Strings tags;

  static constexpr TypeInfo kInfo =
      result_class("ProjectTimelineEntry", "One deterministic timeline row for a project-scoped record.");
  static constexpr auto fields() {
    using Entry = ProjectTimelineEntry;
    return std::tuple{field("record_id", &Entry::record_id),
                      field("content", &Entry::content),
                      field("kind", &Entry::kind),
                      field("status", &Entry::status),
                      field("created_at", &Entry::created_at),
                      field("due_date", &Entry::due_date),
                      field("overdue", &Entry::overdue),
                      field("tags", &Entry::tags)};
  }
};

struct ProjectTimelineSnapshot : ProjectHeading {
  uint64_t total_entries = 0;
  uint64_t overdue_entries = 0;
  uint64_t upcoming_entries = 0;  // Open, and due today or tomorrow.
  uint64_t open_entries = 0;
  std::vector<ProjectTimelineEntry> entries;  // By due date, those without one last, and then by age.

  static constexpr TypeInfo kInfo = result_class("ProjectTimelineSnapshot", "Deterministic project timeline snapshot.");
  static constexpr auto fields() {
    using Timeline = ProjectTimelineSnapshot;
    return heading_and(field("total_entries", &Timeline::total_entries),
                       field("overdue_entries", &Timeline::overdue_entries),
                       field("upcoming_entries", &Timeline::upcoming_entries),
                       field("open_entries", &Timeline::open_entries), field("entries", &Timeline::entries));
  }
};

struct ProjectDigest {
  ProjectGraphSnapshot graph;
  ProjectStatusSnapshot status;
  ProjectTimelineSnapshot timeline;

  static constexpr TypeInfo kInfo =
      result_class("ProjectDigest", "Combined deterministic project digest for runtime/UI inspection.");
  static constexpr auto fields() {
    return std::tuple{field("graph", &ProjectDigest::graph), field("status", &ProjectDigest::status),
                      field("timeline", &ProjectDigest::timeline)};
  }
};

ProjectGraphSnapshot build_project_graph(const RecordTable& table, const ProjectRecords& project);
ProjectStatusSnapshot build_project_status(const RecordTable& table, const ProjectRecords& project);
// Reads the clock for today's date in UTC.
ProjectTimelineSnapshot build_project_timeline(const RecordTable& table, const ProjectRecords& project);
ProjectDigest build_project_digest(const RecordTable& table, const ProjectRecords& project);

}  // namespace vesk
