#pragma once

#include <optional>
#include <span>
#include <string>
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
class CognitiveStore {
 public:
  struct Replay {
    std::vector<Record> records;  // Each id once, in no order.
    bool recovered = false;       // Whether anything was skipped or cut off.
    bool mostly_dead = false;     // Whether the log is large and nearly all of it is outdated.
  };

  // Opens or creates the log and reads it into `replay`. The sealer must outlive the log. Damage is
  // worked around; a failed read and sealed entries that the sealer cannot open throw.
  CognitiveStore(const Path& directory, const Sealer& sealer, Replay& replay);

  bool is_open() const;
  // Throws "Cognitive store is closed" after close().
  void require_open() const;

  // When it returns, the batch survives the death of the process. When it throws, the log is as it was.
  void append(const LogBatch& batch);
  // Makes these records the log's whole content, durably. When it throws, the log is as it was and still works.
  void rewrite(std::span<const Record* const> records);

  // Forces the log and the directory to the device. Both do nothing on a closed log; a failed close leaves it open.
  void flush();
  void close();

 private:
  void cut_tail(uint64_t end);
  void buffer_record(const Record& record, bool is_new);

  Path directory_;
  const Sealer* sealer_;
  std::optional<File> file_;
  std::string buffer_;  // The entries of one write. Both are kept so that an append allocates nothing.
  std::string json_;
};

}  // namespace vesk
