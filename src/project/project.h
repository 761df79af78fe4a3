#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "record/draft.h"
#include "table/record_table.h"

// A project is the records that carry one project id in their metadata. One of them, its anchor, is tagged as a
// research project and stands for it; the others are its members.
namespace vesk {

// Points into the table, and lasts until that changes.
struct ProjectRecords {
  const Record* anchor;
  std::span<const Slot> slots;  // The anchor and the members, in any namespace, ascending.
};

// Null when the project has no anchor. Of several, the oldest counts and the others are members.
const Record* find_project_anchor(const RecordTable& table, std::string_view project_id);
// Nothing when the project has no anchor.
std::optional<ProjectRecords> collect_project_records(const RecordTable& table, std::string_view project_id);

// The metadata that make a record part of a project, and of the entity that the project is.
StringMap project_membership(std::string_view project_id);

enum class MemberKind { Note, Task, Todo };

// The record form of a new member, in its anchor's namespace. The keys that tie it to the project win over the
// caller's.
StoreRequest member_request(const Record& anchor, MemberKind kind, std::string content, StringMap metadata);

}  // namespace vesk
