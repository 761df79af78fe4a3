#include "engine/versions.h"

#include "base/error.h"
#include "engine/records.h"
#include "engine/store.h"
#include "record/conventions.h"

namespace vesk {
namespace {

constexpr float kSupersededStrengthShare = 0.5f;

[[noreturn]] void fail_not_found(std::string_view id) { fail("Record '{}' not found", id); }

std::optional<std::string_view> successor_id(const Record& record) {
  const auto marker = record.metadata_value(keys::kSupersededBy);
  // "pending" stands in records whose new version never arrived.
  if (marker == "" || marker == "pending") return std::nullopt;
  return marker;
}

const Record* predecessor(const RecordTable& table, const Record& record) {
  const Record* cause = record.caused_by_id ? table.find(*record.caused_by_id) : nullptr;
  return cause && cause->metadata.contains(keys::kSupersededBy) ? cause : nullptr;
}

const Record* successor(const RecordTable& table, const Record& record) {
  const auto id = successor_id(record);
  return id ? table.find(*id) : nullptr;
}

// From the start up to the end of the chain, or up to the record that would close a circle.
template <class Step>
std::vector<const Record*> walk(const RecordTable& table, const Record* start, Step step) {
  std::vector<const Record*> chain;
  HashSet<const Record*> seen;
  for (const Record* record = start; record && seen.insert(record).second; record = step(table, *record)) {
    chain.push_back(record);
  }
  return chain;
}

}  // namespace

std::string supersede(EngineState& engine, std::string_view old_id, std::string new_content, std::optional<Level> level,
                      std::optional<Strings> tags, std::optional<std::string> namespace_name) {
  const std::optional<Record> old = get_record(engine, old_id);
  if (!old) fail_not_found(old_id);
  require_open(engine);

  const StoreRequest request{.content = std::move(new_content),
                             .level = level.value_or(old->level),
                             .tags = std::move(tags).value_or(old->tags),
                             .deduplicate = false,
                             .caused_by_id = old->id,
                             .namespace_name = std::move(namespace_name).value_or(old->namespace_name)};
  const auto retire_old_record = [&](const Record& stored, RecordEdits& edits) {
    if (!edits.find(old_id)) fail_not_found(old_id);
    Record& retired = edits.edit(old_id);
    retired.strength *= kSupersededStrengthShare;
    retired.metadata.insert_or_assign(std::string(keys::kSupersededBy), stored.id);
  };
  return store_with_channel(engine, request, retire_old_record).id;
}

std::optional<std::string> superseded_by(const EngineState& engine, std::string_view id) {
  const auto table = engine.records.read();
  const Record* record = table->find(id);
  return std::optional<std::string>(record ? successor_id(*record) : std::nullopt);
}

std::vector<Record> version_chain(const EngineState& engine, std::string_view id) {
  const auto table = engine.records.read();
  const Record* record = table->find(id);
  if (!record) return {};
  const Record* oldest = walk(*table, record, predecessor).back();
  return copies_of(walk(*table, oldest, successor));
}

}  // namespace vesk
