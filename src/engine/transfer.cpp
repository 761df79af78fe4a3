#include "engine/transfer.h"

#include "record/record_json.h"

namespace vesk {

std::string export_json(const EngineState& engine) {
  return write_record_json_stream(engine.records.read()->records_by_age(), {.indented = true});
}

uint64_t import_json(EngineState& engine, std::string_view text) {
  std::vector<Record> records = read_record_json_stream(text);
  const uint64_t count = records.size();
  if (count > 0) engine.records.write()->import(std::move(records));
  return count;
}

std::string take_snapshot(EngineState& engine, std::string_view label) {
  check_snapshot_label(label);
  // The write lock also keeps two snapshots of one label from sharing a temporary file.
  const auto table = engine.records.write();
  table->flush();
  return engine.snapshots.save(label, table->records_by_age());
}

uint64_t rollback(EngineState& engine, std::string_view label) {
  std::vector<Record> records = engine.snapshots.load_snapshot(label);
  const uint64_t count = records.size();
  engine.records.write()->restore(std::move(records));
  return count;
}

SnapshotDiff diff_snapshots(const EngineState& engine, std::string_view label_a, std::string_view label_b) {
  const std::vector<Record> before = engine.snapshots.load_snapshot(label_a);
  return diff_records(before, engine.snapshots.load_snapshot(label_b));
}

Strings list_snapshots(const EngineState& engine) { return engine.snapshots.labels(); }

}  // namespace vesk
