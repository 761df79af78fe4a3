#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "base/file.h"
#include "record/record.h"
#include "storage/sealing.h"

namespace vesk {

// Entries that reach the log together or not at all. It refers to the records and ids; it does not copy them.
struct LogBatch {
  std::vector<const Record*> inserted;
  std::vector<const Record*> updated;
  std::vector<std::string_view> removed;
};

// The durable source of the records: brain.cog and its snapshot brain.snap. The caller serialises all calls.
class RecordLog {
 public:
  struct Replay {
    std::vector<Record> records;  // Each id once, in no order.
    bool recovered = false;       // Whether anything was skipped or cut off.
    bool mostly_dead = false;     // Whether the log is large and nearly all of it is outdated.
  };

  // Opens or creates the log and reads it into `replay`. The sealer must outlive the log.
  RecordLog(const Path& directory, const Sealer& sealer, Replay& replay);

  bool is_open() const;
  // Throws "Cognitive store is closed" after close().
  void require_open() const;

  // When it returns, the batch survives the death of the process. When it throws, the log is as it was.
  void append(const LogBatch& batch);
  // Makes these records the log's whole content, durably. When it throws, the log is as it was and still works.
  void rewrite(std::span<const Record* const> records);

  // Forces the log to the device. Both do nothing on a closed log.
  void flush();
  void close();
};

}  // namespace vesk
