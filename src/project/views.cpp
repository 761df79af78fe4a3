#include "project/views.h"

#include <limits>

#include "base/text.h"
#include "base/time.h"
#include "record/conventions.h"

namespace vesk {
namespace {

constexpr std::string_view kAffirmatives[] = {"1", "yes", "true"};
constexpr std::string_view kFinalStatuses[] = {"done", "closed", "completed"};
constexpr std::string_view kKindsByPrecedence[] = {tags::kScheduledTask, tags::kTodoItem, tags::kProjectNote,
                                                   tags::kResearchReport};

ProjectHeading heading_of(const Record& anchor) {
  return {std::string(anchor.metadata_text(keys::kProjectId)), anchor.id,
          std::string(anchor.metadata_text(keys::kProjectTopic)), anchor.namespace_name};
}

std::vector<const Record*> members_of(const RecordTable& table, const ProjectRecords& project) {
  std::vector<const Record*> members = table.records_at(project.slots);
  std::erase(members, project.anchor);
  return members;
}

bool is_item_completed(const Record& member) {
  return contains(kAffirmatives, member.metadata_text("completed")) ||
         contains(kFinalStatuses, member.metadata_text(keys::kStatus));
}

void count_member(const Record& member, ProjectStatusSnapshot& status) {
  ++status.total_members;
  status.reports += member.has_tag(tags::kResearchReport);
  status.notes += member.has_tag(tags::kProjectNote);
  if (member.has_tag(tags::kScheduledTask)) {
    ++status.scheduled_tasks;
    ++(is_item_completed(member) ? status.completed_tasks : status.open_tasks);
    status.due_tasks += member.metadata.contains(keys::kDueDate);
  }
  if (member.has_tag(tags::kTodoItem)) {
    ++status.todos;
    ++(is_item_completed(member) ? status.completed_todos : status.open_todos);
    status.high_priority_todos += ascii_lower(member.metadata_text("priority")) == "high";
  }
}

std::string_view kind_of(const Record& member) {
  for (const std::string_view kind : kKindsByPrecedence) {
    if (member.has_tag(kind)) return kind;
  }
  return "project-record";
}

// The order goes by the instant, whereas being overdue goes by the date as it was written.
int64_t due_instant(const Record& member) {
  const std::string_view due_date = member.metadata_text(keys::kDueDate);
  if (const auto moment = parse_rfc3339(due_date)) return moment->unix_seconds;
  const auto day = parse_date(due_date);
  return day ? *day * kSecondsPerDay : std::numeric_limits<int64_t>::max();
}

bool timeline_entry_order(const Record* a, const Record* b) {
  const int64_t due_a = due_instant(*a);
  const int64_t due_b = due_instant(*b);
  return due_a != due_b ? due_a < due_b : created_before(*a, *b);
}

void add_to_timeline(const Record& member, int64_t current_day, ProjectTimelineSnapshot& timeline) {
  const bool open = !is_item_completed(member);
  const auto due_day = parse_calendar_day(member.metadata_text(keys::kDueDate));
  const bool overdue = open && due_day && *due_day < current_day;

  ++timeline.total_entries;
  timeline.open_entries += open;
  timeline.overdue_entries += overdue;
  timeline.upcoming_entries += open && (due_day == current_day || due_day == current_day + 1);
  timeline.entries.push_back(
      {.record_id = member.id,
       .content = member.content,
       .kind = kind_of(member),
       .status = std::string(member.metadata_value(keys::kStatus).value_or(open ? "open" : "completed")),
       .created_at = member.created_at,
       .due_date = std::optional<std::string>(member.metadata_value(keys::kDueDate)),
       .overdue = overdue,
       .tags = member.tags});
}

}  // namespace

ProjectGraphSnapshot build_project_graph(const RecordTable& table, const ProjectRecords& project) {
  ProjectGraphSnapshot graph{heading_of(*project.anchor)};
  for (const Record* member : members_of(table, project)) {
    graph.member_record_ids.push_back(member->id);
    for (const std::string& tag : member->tags) ++graph.member_tags[tag];
  }
  std::ranges::sort(graph.member_record_ids);
  graph.relation_count = graph.member_record_ids.size();
  return graph;
}

ProjectStatusSnapshot build_project_status(const RecordTable& table, const ProjectRecords& project) {
  ProjectStatusSnapshot status{heading_of(*project.anchor)};
  status.project_status = project.anchor->metadata_value(keys::kProjectStatus).value_or("unknown");
  for (const Record* member : members_of(table, project)) count_member(*member, status);
  return status;
}

ProjectTimelineSnapshot build_project_timeline(const RecordTable& table, const ProjectRecords& project) {
  std::vector<const Record*> members = members_of(table, project);
  std::ranges::sort(members, timeline_entry_order);

  ProjectTimelineSnapshot timeline{heading_of(*project.anchor)};
  const int64_t current_day = today();
  for (const Record* member : members) add_to_timeline(*member, current_day, timeline);
  return timeline;
}

ProjectDigest build_project_digest(const RecordTable& table, const ProjectRecords& project) {
  return {build_project_graph(table, project), build_project_status(table, project),
          build_project_timeline(table, project)};
}

}  // namespace vesk
