#include "relation/entity.h"

#include "record/conventions.h"

namespace vesk {
namespace {

bool entity_anchor_order(const Record* a, const Record* b) {
  const auto rank = [](const Record* record) {
    return std::tuple(record->has_tag(tags::kResearchProject), record->has_tag(tags::kUserProfile), record->level);
  };
  return rank(a) != rank(b) ? rank(a) > rank(b) : created_before(*a, *b);
}

std::vector<const Record*> carriers_of(const RecordTable& table, std::string_view entity_id) {
  return table.records_at(table.labels().with_role(Role::Entity, entity_id));
}

}  // namespace

std::optional<Entity> collect_entity_records(const RecordTable& table, std::string_view entity_id) {
  const std::vector<const Record*> carriers = carriers_of(table, entity_id);
  if (carriers.empty()) return std::nullopt;
  return entity_of(table, **std::ranges::min_element(carriers, is_preferred_namespace, &Record::namespace_name));
}

std::optional<Entity> entity_of(const RecordTable& table, const Record& record) {
  const auto entity_id = record.metadata_value(keys::kEntityId);
  if (!entity_id) return std::nullopt;
  std::vector<const Record*> records = carriers_of(table, *entity_id);
  std::erase_if(records, [&](const Record* other) { return other->namespace_name != record.namespace_name; });
  const Record* anchor = *std::ranges::min_element(records, entity_anchor_order);
  return Entity{*entity_id, anchor, std::move(records)};
}

std::optional<Entity> entity_of(const RecordTable& table, std::string_view record_id) {
  const Record* record = table.find(record_id);
  return record ? entity_of(table, *record) : std::nullopt;
}

}  // namespace vesk
