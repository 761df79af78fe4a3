#include "storage/log_replay.h"

#include <ranges>

#include "base/bytes.h"
#include "base/file_window.h"
#include "base/hash_map.h"
#include "base/text.h"
#include "record/record_json.h"
#include "storage/log_entries.h"
#include "storage/log_snapshot.h"

namespace vesk {
namespace {

// The id of a record as this system writes it, without parsing the rest.
std::optional<std::string_view> leading_id(std::string_view json) {
  constexpr std::string_view kStart = R"({"id":")";
  if (!json.starts_with(kStart)) return std::nullopt;
  json.remove_prefix(kStart.size());
  const size_t end = json.find_first_of("\"\\");
  if (end == std::string_view::npos || json[end] != '"') return std::nullopt;
  return json.substr(0, end);
}

bool is_mostly_dead(uint64_t log_size, uint64_t live_bytes) {
  constexpr uint64_t kLargeLog = uint64_t{64} << 20;
  return log_size > kLargeLog && live_bytes * 4 < log_size;
}

// Goes through the entries from the newest to the oldest. The first word on an id is then final, and the entries that
// it outdates need no parsing.
class Replayer {
 public:
  Replayer(LogScan scan, const File& log, const Sealer& sealer)
      : scan_(std::move(scan)), log_(log, 0), sealer_(sealer) {
    contents_.end = scan_.end();
    contents_.replay.recovered = scan_.damaged;
  }

  LogContents run(const Path& snapshot) && {
    for (const LogEntry& entry : std::views::reverse(scan_.entries)) {
      if (!apply(entry)) contents_.replay.recovered = true;
    }
    if (path_exists(snapshot) && !ignore_error("the log stands without it", [&] { complete_from(snapshot); })) {
      contents_.snapshot_rejected = contents_.replay.recovered = true;
    }
    contents_.replay.mostly_dead = is_mostly_dead(contents_.end, live_bytes_);
    return std::move(contents_);
  }

 private:
  // False for an entry that makes no sense.
  bool apply(const LogEntry& entry) {
    const std::string_view payload = log_.view(entry.offset, entry.length);
    // A sealed record whose checksum matches fails to open only under another key. That must stop the open: going on
    // would show an empty memory, and the next rewrite would make it so.
    if (is_sealed_record(entry.op, payload)) return apply_record(entry, sealer_.open(payload));
    if (holds_record(entry.op)) return apply_record(entry, payload);

    if (entry.op == LogOp::DeleteWholeId) {
      settled_.emplace(payload);
      return true;
    }
    if (entry.op != LogOp::Delete || payload.size() < kDeleteIdSize) return false;
    settled_.insert(lossy_utf8(unpadded(payload.substr(0, kDeleteIdSize))));
    return payload.size() == kDeleteIdSize;  // A longer one is likely a record under a damaged op.
  }

  bool apply_record(const LogEntry& entry, std::string_view json) {
    const auto id = leading_id(json);
    const bool outdated = id && settled_.contains(*id);
    const auto parse = [&] {
      if (keep(read_record_json(json))) live_bytes_ += kEntryHeaderSize + entry.length;
    };
    if (!outdated && !ignore_error("an older entry stands in", parse)) return false;
    record_ends_.push_back(entry.end());
    return true;
  }

  bool keep(Record&& record) {
    if (!settled_.insert(record.id).second) return false;
    contents_.replay.records.push_back(std::move(record));
    return true;
  }

  // Adds the records that the start of the log has lost. Throws for a snapshot that is damaged or not of this log.
  void complete_from(const Path& snapshot) {
    const SnapshotHeader header = read_snapshot_header(snapshot);
    const uint64_t offset = header.log_offset;
    if (!can_end_entry(offset)) fail("The snapshot belongs to another log");

    if (std::ranges::count_if(record_ends_, [&](uint64_t end) { return end <= offset; }) < header.record_count) {
      for (Record& record : read_snapshot_records(snapshot, header, sealer_)) keep(std::move(record));
    }
    // Cutting the log any shorter would make the next open reject the snapshot.
    contents_.end = std::max(contents_.end, offset);
  }

  bool can_end_entry(uint64_t offset) const {
    const auto next = std::ranges::upper_bound(scan_.entries, offset, {}, &LogEntry::end);
    const bool inside_entry = next != scan_.entries.end() && offset > next->offset - kEntryHeaderSize;
    return offset >= kLogHeader.size() && offset <= log_.size() && !inside_entry;
  }

  LogScan scan_;
  FileWindow log_;
  const Sealer& sealer_;
  HashSet<std::string> settled_;
  std::vector<uint64_t> record_ends_;  // Of the entries that held a record, outdated or not.
  uint64_t live_bytes_ = 0;
  LogContents contents_;
};

}  // namespace

LogContents replay_log(const Path& directory, const File& log, const Sealer& sealer) {
  LogScan scan;
  if (!ignore_error("reported with the directory's name", [&] { scan = scan_log(log); })) {
    fail("failed to load persisted records from {}", lossy_utf8(directory.native()));
  }
  return Replayer(std::move(scan), log, sealer).run(directory / kSnapshotFileName);
}

}  // namespace vesk
