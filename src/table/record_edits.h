#pragma once

#include <string_view>
#include <vector>

#include "base/containers.h"
#include "table/record_table.h"

namespace vesk {

// Drafts of changes to several records, to be handed to one verb of the table. A record is copied when it is first
// edited, and reads see the drafts.
class RecordEdits {
 public:
  explicit RecordEdits(const RecordTable& table) : table_(table) {}
  // `subject` is a new record, or a new version of one, that stays the caller's. It is read and edited in place.
  RecordEdits(const RecordTable& table, Record& subject) : table_(table), subject_(&subject) {}

  const RecordTable& table() const { return table_; }

  const Record* find(std::string_view id) const;
  // The record must exist. The reference lasts until take().
  Record& edit(std::string_view id);
  // Null unless the record has been edited.
  Record* draft(std::string_view id);

  // Sets one direction of a typed link, and drafts the record only when that changes it.
  void upsert_connection(std::string_view from, std::string_view to, std::string_view type, float weight);
  void link_both_ways(std::string_view a, std::string_view b, std::string_view type, float weight);

  // The drafts, without the subject.
  std::vector<Record> take();

 private:
  const RecordTable& table_;
  Record* subject_ = nullptr;
  SortedMap<Record> drafts_;
};

}  // namespace vesk
