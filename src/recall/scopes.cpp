#include "recall/scopes.h"

#include "base/error.h"
#include "project/project.h"
#include "relation/edges.h"
#include "relation/entity_graph.h"
#include "relation/family.h"

namespace vesk {
namespace {

// Gathers records, and passes over those of other namespaces.
class Scope {
 public:
  Scope(const RecordTable& table, std::string_view namespace_name)
      : table_(table), namespace_name_(namespace_name), members_(table.slot_limit()) {}

  void add(Slot slot) { members_[slot] = table_.at(slot).namespace_name == namespace_name_; }
  void add(std::string_view id) { add(table_.slot_of(id).value()); }
  void add(const Entity& entity) {
    for (const Record* record : entity.records) add(record->id);
  }

  Admit admit() && {
    return [members = std::move(members_)](Slot slot) { return members[slot]; };
  }

 private:
  const RecordTable& table_;
  std::string_view namespace_name_;
  std::vector<bool> members_;
};

Entity existing_entity(const RecordTable& table, std::string_view entity_id) {
  std::optional<Entity> entity = collect_entity_records(table, entity_id);
  if (!entity) fail("Entity {} not found", entity_id);
  return std::move(*entity);
}

Scope scope_of(const RecordTable& table, const Entity& entity) {
  Scope scope(table, entity.namespace_name());
  scope.add(entity);
  return scope;
}

}  // namespace

Admit entity_scope(const RecordTable& table, std::string_view entity_id) {
  return scope_of(table, existing_entity(table, entity_id)).admit();
}

Admit entity_scope_of_record(const RecordTable& table, std::string_view record_id) {
  const auto entity = entity_of(table, record_id);
  if (!entity) fail("Record {} has no entity_id", record_id);
  return scope_of(table, *entity).admit();
}

Admit entity_graph_scope(const RecordTable& table, std::string_view entity_id, std::optional<uint64_t> limit) {
  const Entity entity = existing_entity(table, entity_id);
  Scope scope = scope_of(table, entity);
  for (const Entity& linked : linked_entities(table, entity, limit)) scope.add(linked);
  return std::move(scope).admit();
}

Admit relation_scope(const RecordTable& table, std::string_view record_id, std::optional<uint64_t> limit) {
  const auto digest = build_relation_digest(table, record_id, limit);
  if (!digest) fail("Relation digest not found for {}", record_id);
  Scope scope(table, digest->namespace_name);
  scope.add(record_id);
  for (const std::string& id : digest->linked_record_ids) scope.add(id);
  return std::move(scope).admit();
}

Admit family_scope(const RecordTable& table, std::optional<std::string_view> namespace_name) {
  const auto graph = build_family_graph(table, namespace_name);
  if (!graph) fail("Family graph not found");
  Scope scope(table, graph->namespace_name);
  scope.add(graph->profile_record_id);
  for (const FamilyRelationMember& member : graph->members) scope.add(member.record_id);
  return std::move(scope).admit();
}

Admit person_scope(const RecordTable& table, std::string_view record_id) {
  const auto person = build_person_digest(table, record_id);
  if (!person) fail("Person digest not found for {}", record_id);
  Scope scope(table, person->namespace_name);
  scope.add(person->profile_record_id);
  scope.add(record_id);
  return std::move(scope).admit();
}

Admit project_scope(const RecordTable& table, std::string_view project_id) {
  const auto project = collect_project_records(table, project_id);
  if (!project) fail("Project {} not found", project_id);
  Scope scope(table, project->anchor->namespace_name);
  for (const Slot slot : project->slots) scope.add(slot);
  return std::move(scope).admit();
}

}  // namespace vesk
