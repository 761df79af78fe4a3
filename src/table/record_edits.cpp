#include "table/record_edits.h"

namespace vesk {

const Record* RecordEdits::find(std::string_view id) const {
  if (subject_ && subject_->id == id) return subject_;
  const Record* drafted = find_value(drafts_, id);
  return drafted ? drafted : table_.find(id);
}

Record& RecordEdits::edit(std::string_view id) {
  if (Record* drafted = draft(id)) return *drafted;
  return drafts_.emplace(id, table_.at(table_.slot_of(id).value())).first->second;
}

Record* RecordEdits::draft(std::string_view id) {
  return subject_ && subject_->id == id ? subject_ : find_value(drafts_, id);
}

void RecordEdits::upsert_connection(std::string_view from, std::string_view to, std::string_view type, float weight) {
  const Record* record = find(from);
  if (record && !has_connection(*record, to, type, weight)) add_connection(edit(from), to, type, weight);
}

void RecordEdits::link_both_ways(std::string_view a, std::string_view b, std::string_view type, float weight) {
  upsert_connection(a, b, type, weight);
  upsert_connection(b, a, type, weight);
}

std::vector<Record> RecordEdits::take() {
  std::vector<Record> records;
  for (auto& [id, record] : std::exchange(drafts_, {})) records.push_back(std::move(record));
  return records;
}

}  // namespace vesk
