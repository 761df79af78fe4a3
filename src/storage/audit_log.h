#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "base/file.h"

namespace vesk {

struct CorrectionEntry {
  uint64_t timestamp = 0;  // Milliseconds since the Unix epoch.
  std::string time_iso;
  std::string target_kind;
  std::string target_id;
  std::string operation;
  std::string reason;
  std::string session_id;

  bool operator==(const CorrectionEntry&) const = default;

  static constexpr TypeInfo kInfo = plain_type("CorrectionEntry");
  static constexpr auto fields() {
    return std::tuple{
        field("timestamp", &CorrectionEntry::timestamp),     field("time_iso", &CorrectionEntry::time_iso),
        field("target_kind", &CorrectionEntry::target_kind), field("target_id", &CorrectionEntry::target_id),
        field("operation", &CorrectionEntry::operation),     field("reason", &CorrectionEntry::reason),
        field("session_id", &CorrectionEntry::session_id)};
  }
};

// brain.audit: one line of JSON for each store, recall and correction. No failure of the file ever reaches a caller;
// a log that cannot be opened writes and reads nothing. Any thread may use it, and its mutex is a leaf.
class AuditLogger {
 public:
  // A preview is the start of a stored text or a query. One that might show a credential is always left empty.
  AuditLogger(const Path& directory, bool with_previews);
  // Writes the "close" entry.
  ~AuditLogger();

  void log_store(std::string_view id, std::string_view content);
  void log_retrieve(std::string_view query, uint64_t results_count);
  void log_correction(std::string_view target_kind, std::string_view target_id, std::string_view operation,
                      std::string_view reason);

  // The corrections in the current file, oldest first. Those of a file that was rotated away are gone.
  std::vector<CorrectionEntry> corrections() const;

 private:
  // What the file held up to `offset`.
  struct ReadSoFar {
    std::vector<CorrectionEntry> corrections;
    uint64_t offset = 0;
    std::string last_line;
  };

  std::string_view preview_of(std::string_view text) const;
  template <class Action>
  void write_audit_entry(Action action);
  void open_audit_log();
  void rotate();
  void read_new_lines() const;

  const Path path_;
  const std::string session_id_;
  const bool with_previews_;
  bool usable_ = false;

  mutable std::mutex mutex_;
  std::optional<File> file_;  // Absent from a rotation until the new file could be opened.
  std::string line_;
  mutable ReadSoFar read_;
};

}  // namespace vesk
