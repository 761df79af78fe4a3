#include "engine/lifecycle.h"

#include <cmath>

#include "base/error.h"
#include "engine/beliefs.h"
#include "engine/causal.h"
#include "engine/concepts.h"
#include "engine/histories.h"
#include "engine/layer_views.h"
#include "engine/policies.h"

namespace vesk {
namespace {

// Records from before confidence depended on the source all carry the confidence of a recorded one.
bool has_outdated_confidence(const Record& record) {
  constexpr float kTolerance = 0.001f;
  const float recorded = default_confidence("recorded");
  return std::abs(record.confidence - recorded) < kTolerance &&
         std::abs(default_confidence(record.source_type) - recorded) > kTolerance;
}

void migrate_confidence(RecordTable& table) {
  std::vector<Record> migrated;
  for (const Slot slot : table.slots()) {
    if (!has_outdated_confidence(table.at(slot))) continue;
    table.touch(slot).confidence = default_confidence(table.at(slot).source_type);
    migrated.push_back(table.at(slot));
  }
  ignore_error("the next open migrates them again", [&] { table.replace(std::move(migrated)); });
}

// The order of the loaders is the order of the report's events.
void load_state(EngineState& engine) {
  std::vector<StartupValidationEvent> events;
  {
    const auto table = engine.records.write();
    events.push_back(records_loaded_event(engine.shown_path, table->size(), table->was_recovered()));
    migrate_confidence(*table);
  }
  events.push_back(load_belief_store(engine));
  events.push_back(load_concept_store(engine));
  events.push_back(load_causal_store(engine));
  load_topology(engine);
  events.push_back(load_policy_store(engine));
  engine.persistence_manifest = load_persistence_manifest(engine.state_files, events);
  events.push_back(load_maintenance_trends(engine));
  events.push_back(load_reflection_summaries(engine));
  engine.startup_report = build_startup_validation_report(std::move(events));
}

}  // namespace

EngineState::EngineState(std::string_view path, std::optional<std::string_view> password)
    : shown_path(path),
      directory(resolve_path(path)),
      directory_lock(directory),
      sealer(directory, password),
      records(std::in_place, directory, sealer, recall_generation),
      audit(directory, /*with_previews=*/!sealer.has_key()),
      state_files(directory, shown_path, sealer),
      snapshots(shown_path) {
  keep_layer_views_current(*this);
}

std::unique_ptr<EngineState> open_engine(std::string_view path, std::optional<std::string_view> password) {
  return with_error_kind(ErrorKind::Os, [&] {
    make_directories(path);
    auto engine = std::make_unique<EngineState>(path, password);
    load_state(*engine);
    return engine;
  });
}

void flush_stores(EngineState& engine) { engine.records.write()->flush(); }

void close_and_persist_indexes(EngineState& engine) {
  engine.records.write()->close();
  engine.state_files.close();
  engine.directory_lock.release();
}

void drop_engine(std::unique_ptr<EngineState> engine) {
  // A forked child's copy is out of date, and the files are its parent's to close.
  if (!engine || !engine->directory_lock.taken_by_this_process()) return;
  // A failed close leaves the brain file open; releasing it tries once more and reports a failure on standard error.
  ignore_error("the brain file reports its own failure as it is released", [&] { close_and_persist_indexes(*engine); });
}

std::string describe_engine(const EngineState& engine) {
  return fmt::format("Vesk(path='{}', records={}, encrypted={})", engine.shown_path, engine.records.read()->size(),
                     engine.sealer.has_key());
}

}  // namespace vesk
