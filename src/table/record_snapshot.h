#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "base/hash_map.h"
#include "table/record_table.h"

namespace vesk {

// What the knowledge layers read of the records, copied so that they can work while the table is unlocked. The copies
// have no metadata, and no links but the causal ones. It never changes, so any thread may read it.
class RecordSnapshot {
 public:
  explicit RecordSnapshot(const RecordTable& table);
  RecordSnapshot(const RecordSnapshot&) = delete;
  RecordSnapshot(RecordSnapshot&&) = default;

  // In the order of created_before.
  std::span<const Record> records() const { return records_; }
  const Record* find(std::string_view id) const;

  // The general-region bits of one of these records: shared with the index where it has them, and encoded by this
  // call where it does not.
  SharedSdrBits bits_of(const Record& record) const;

 private:
  std::vector<Record> records_;
  std::vector<SharedSdrBits> indexed_bits_;
  HashMap<std::string_view, const Record*> by_id_;
};

}  // namespace vesk
