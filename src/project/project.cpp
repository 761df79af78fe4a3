#include "project/project.h"

#include <fmt/core.h>

#include "record/conventions.h"

namespace vesk {
namespace {

std::string_view tag_of(MemberKind kind) {
  return std::array{tags::kProjectNote, tags::kScheduledTask, tags::kTodoItem}[static_cast<size_t>(kind)];
}

}  // namespace

const Record* find_project_anchor(const RecordTable& table, std::string_view project_id) {
  return oldest_of(table.records_at(table.labels().with_role(Role::ProjectAnchor, project_id)));
}

std::optional<ProjectRecords> collect_project_records(const RecordTable& table, std::string_view project_id) {
  const Record* anchor = find_project_anchor(table, project_id);
  if (!anchor) return std::nullopt;
  return ProjectRecords{anchor, table.labels().with_role(Role::Project, project_id)};
}

StringMap project_membership(std::string_view project_id) {
  return {{std::string(keys::kProjectId), std::string(project_id)},
          {std::string(keys::kEntityId), fmt::format("project:{}", project_id)}};
}

StoreRequest member_request(const Record& anchor, MemberKind kind, std::string content, StringMap metadata) {
  write_over(metadata, project_membership(anchor.metadata_text(keys::kProjectId)));
  metadata["anchor_record_id"] = anchor.id;
  const bool is_note = kind == MemberKind::Note;
  return {.content = std::move(content),
          .level = is_note ? Level::Domain : Level::Working,
          .tags = Strings{std::string(tag_of(kind))},
          .metadata = std::move(metadata),
          .deduplicate = false,
          .namespace_name = anchor.namespace_name,
          .semantic_type = is_note ? "fact" : "decision"};
}

}  // namespace vesk
