#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/scratch_directory.h"
#include "table/record_table.h"

namespace vesk::testing {

inline Record make_record(std::string id, std::string content, Strings tags = {}) {
  Record record;
  record.id = std::move(id);
  record.content = std::move(content);
  record.tags = std::move(tags);
  return record;
}

// A record table in a directory of its own.
class ScratchTable {
 public:
  explicit ScratchTable(std::optional<std::string_view> password = std::nullopt)
      : sealer_(directory_.path(), password) {
    reopen();
  }

  // Without a close, as after a kill.
  void reopen() {
    table_.reset();
    table_.emplace(directory_.path(), sealer_, generation_);
  }

  // Adds a record as the store pipeline does, with a frame and SDR bits.
  void insert(const Record& record) { table_->insert(record, false, table_->ngram_index().signature(record.content)); }

  RecordTable& operator*() { return *table_; }
  RecordTable* operator->() { return &*table_; }
  const ScratchDirectory& directory() const { return directory_; }

 private:
  ScratchDirectory directory_;
  Sealer sealer_;
  Generation generation_;
  std::optional<RecordTable> table_;
};

}  // namespace vesk::testing
