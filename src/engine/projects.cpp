#include "engine/projects.h"

#include "base/error.h"
#include "engine/research.h"
#include "engine/store.h"
#include "record/conventions.h"

namespace vesk {
namespace {

const Record& remaining_anchor(const RecordTable& table, std::string_view project_id) {
  const Record* anchor = find_project_anchor(table, project_id);
  if (!anchor) fail("Project anchor disappeared");
  return *anchor;
}

std::string store_member(EngineState& engine, std::string_view project_id, MemberKind kind, std::string content,
                         std::optional<StringMap> metadata) {
  resolve_project_anchor(engine, project_id);
  const StoreRequest request = member_request(remaining_anchor(*engine.records.read(), project_id), kind,
                                              std::move(content), std::move(metadata).value_or(StringMap{}));
  return store_with_channel(engine, request).id;
}

}  // namespace

std::string store_project_note(EngineState& engine, std::string_view project_id, std::string content,
                               std::optional<StringMap> metadata) {
  return store_member(engine, project_id, MemberKind::Note, std::move(content), std::move(metadata));
}

std::string store_project_task(EngineState& engine, std::string_view project_id, std::string content,
                               std::optional<std::string> due_date, std::optional<StringMap> metadata) {
  if (!metadata) metadata.emplace();
  if (due_date) metadata->insert_or_assign(std::string(keys::kDueDate), std::move(*due_date));
  return store_member(engine, project_id, MemberKind::Task, std::move(content), std::move(metadata));
}

std::string store_project_todo(EngineState& engine, std::string_view project_id, std::string content,
                               std::optional<StringMap> metadata) {
  return store_member(engine, project_id, MemberKind::Todo, std::move(content), std::move(metadata));
}

void prepare_project_for_reading(EngineState& engine, std::string_view project_id) {
  ignore_error("the reader then finds no project", [&] { resolve_project_anchor(engine, project_id); });
}

std::optional<std::string> project_id_of(const EngineState& engine, std::string_view record_id) {
  const auto table = engine.records.read();
  const Record* record = table->find(record_id);
  return record ? role_key(Role::Project, *record) : std::nullopt;
}

}  // namespace vesk
