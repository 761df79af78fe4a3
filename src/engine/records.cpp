#include "engine/records.h"

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"
#include "base/time.h"
#include "record/conventions.h"
#include "relation/structural_links.h"
#include "table/record_edits.h"

namespace vesk {
namespace {

constexpr float kDefaultConnectionWeight = 0.5f;

std::optional<Record> copy_of(const RecordTable& table, std::string_view id) {
  const Record* record = table.find(id);
  return record ? std::optional(*record) : std::nullopt;
}

void apply(const RecordUpdate& update, Record& record) {
  if (update.content) record.content = *update.content;
  if (update.level) record.level = *update.level;
  if (update.tags) record.tags = *update.tags;
  if (update.strength) record.strength = clamp_unit(*update.strength);
  if (update.metadata) record.metadata = *update.metadata;
  if (update.source_type) record.source_type = *update.source_type;
}

const Record& existing_record(const RecordTable& table, std::string_view id) {
  const Record* record = table.find(id);
  if (!record) fail("Record {} not found", id);
  return *record;
}

std::vector<Record> records_after_move(const RecordTable& table, const Record& current, std::string_view target) {
  RecordEdits edits(table);
  Record& moved = edits.edit(current.id);
  if (current.namespace_name == target) return edits.take();

  moved.namespace_name = target;
  moved.links.erase_if([&](const Link& link) {
    const Record* other = edits.find(link.target());
    return other && other->namespace_name != target;
  });
  // A link may be one-way, so the record's own links do not name all of its neighbours.
  for (const Slot slot : table.labels().with_role(Role::Namespace, current.namespace_name)) {
    const Record& neighbour = table.at(slot);
    if (&neighbour != &current && neighbour.links.find(current.id)) edits.edit(neighbour.id).links.erase(current.id);
  }
  return edits.take();
}

// The records that a leaving record links to, without their links back to it. They are logged with the removal, so
// that those links do not return at the next open.
std::vector<Record> neighbours_without_links_to(const RecordTable& table, const Record& leaving) {
  RecordEdits edits(table);
  for (const Link& link : leaving.links) {
    const Record* neighbour = table.find(link.target());
    if (neighbour && neighbour != &leaving && neighbour->links.find(leaving.id)) {
      edits.edit(neighbour->id).links.erase(leaving.id);
    }
  }
  return edits.take();
}

}  // namespace

std::optional<Record> get_record(const EngineState& engine, std::string_view id) {
  return copy_of(*engine.records.read(), id);
}

std::optional<Record> update_record(EngineState& engine, std::string_view id, const RecordUpdate& update) {
  if (update.source_type) fail_on(validate_source_type(*update.source_type));
  if (update.strength) checked_unit(*update.strength, "strength");

  const auto table = engine.records.write();
  std::optional<Record> updated = copy_of(*table, id);
  if (!updated) return std::nullopt;
  apply(update, *updated);
  replace_with_structural_links(*table, *updated);
  return updated;
}

bool delete_record(EngineState& engine, std::string_view id) {
  const auto table = engine.records.write();
  const auto slot = table->slot_of(id);
  if (!slot) return false;
  table->remove({&*slot, 1}, InboundLinks::Cut, neighbours_without_links_to(*table, table->at(*slot)));
  return true;
}

void connect_records(EngineState& engine, std::string_view id_a, std::string_view id_b, std::optional<float> weight,
                     std::optional<std::string_view> relationship) {
  const float link_weight = checked_unit(weight.value_or(kDefaultConnectionWeight), "weight");

  const auto table = engine.records.write();
  const Record& a = existing_record(*table, id_a);
  const Record& b = existing_record(*table, id_b);
  if (a.namespace_name != b.namespace_name) {
    fail("Cannot connect records across namespaces ('{}' vs '{}')", a.namespace_name, b.namespace_name);
  }

  RecordEdits edits(*table);
  add_connection(edits.edit(id_a), id_b, relationship, link_weight);
  add_connection(edits.edit(id_b), id_a, relationship, link_weight);
  table->replace(edits.take());
}

std::optional<Record> move_record(EngineState& engine, std::string_view id, std::string_view target) {
  if (validate_namespace(target)) return std::nullopt;

  const auto table = engine.records.write();
  const Record* current = table->find(id);
  if (!current) return std::nullopt;

  table->replace(records_after_move(*table, *current, target));
  return *current;
}

std::optional<Record> mark_record_salience(EngineState& engine, std::string_view id, float salience,
                                           std::optional<std::string_view> reason) {
  const float clamped = checked_unit(salience, "salience");

  const auto table = engine.records.write();
  std::optional<Record> record = copy_of(*table, id);
  if (!record) return std::nullopt;

  record->salience = clamped;
  record->metadata["salience_marked_at"] = fmt::format("{:.3f}", now_seconds());
  record->metadata.erase(std::string(keys::kSalienceReason));
  const std::string_view stated_reason = trim(reason.value_or(""));
  if (!stated_reason.empty()) record->metadata.emplace(keys::kSalienceReason, stated_reason);
  table->replace({*record});
  return record;
}

std::optional<Level> promote_record(EngineState& engine, std::string_view id) {
  const auto table = engine.records.write();
  std::optional<Record> record = copy_of(*table, id);
  if (!record || record->level == Level::Identity) return std::nullopt;

  record->level = promoted(record->level);
  table->replace({*record});
  return record->level;
}

}  // namespace vesk
