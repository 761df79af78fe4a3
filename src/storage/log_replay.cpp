#include "storage/log_replay.h"

#include <optional>
#include <ranges>

#include "base/bytes.h"
#include "base/file_window.h"
#include "base/hash_map.h"
#include "base/parallel.h"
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
      : scan_(std::move(scan)), file_(log), log_(log, 0), sealer_(sealer) {
    contents_.end = scan_.end();
    contents_.replay.recovered = scan_.damaged;
  }

  LogContents run(const Path& snapshot) && {
    parse_ahead();
    for (size_t index = scan_.entries.size(); index-- > 0;) {
      if (!apply(index)) contents_.replay.recovered = true;
    }
    if (path_exists(snapshot) && !ignore_error("the log stands without it", [&] { complete_from(snapshot); })) {
      contents_.snapshot_rejected = contents_.replay.recovered = true;
    }
    contents_.replay.mostly_dead = is_mostly_dead(contents_.end, live_bytes_);
    return std::move(contents_);
  }

 private:
  // What a first pass sees of an entry without parsing it.
  struct Glance {
    std::optional<std::string> record_id;  // The leading id of a record that is not sealed.
    std::optional<std::string> settles;    // The id that a deletion settles.
  };

  // A record that parse_ahead() parsed, or tried to: its leading id, and the record unless it failed to parse.
  struct Parsed {
    std::string id;
    std::optional<Record> record;
  };

  // Reading each entry on its own costs a call to the system, so the log is first read forward in large pieces, and
  // what decides the replay is noted: the ids.
  void glance_at_entries() {
    FileWindow forward(file_);
    glances_.resize(scan_.entries.size());
    for (size_t index = 0; index < scan_.entries.size(); ++index) {
      const LogEntry& entry = scan_.entries[index];
      const std::string_view payload = forward.view(entry.offset, entry.length);
      Glance& glance = glances_[index];
      if (is_sealed_record(entry.op, payload)) continue;
      if (holds_record(entry.op)) {
        glance.record_id = leading_id(payload);
      } else if (entry.op == LogOp::DeleteWholeId) {
        glance.settles.emplace(payload);
      } else if (entry.op == LogOp::Delete && payload.size() >= kDeleteIdSize) {
        glance.settles = lossy_utf8(unpadded(payload.substr(0, kDeleteIdSize)));
      }
    }
  }

  // Parsing is most of the work, and which entries need it is known before any is parsed: those whose leading id no
  // newer entry settles. They are parsed on several threads first. What this cannot tell from the bytes alone, such
  // as the ids of sealed records, is left to apply(), which then parses in turn; so at worst a record is parsed here
  // that apply() finds outdated.
  void parse_ahead() {
    glance_at_entries();
    HashSet<std::string_view> settled;
    std::vector<size_t> chosen;
    for (size_t index = glances_.size(); index-- > 0;) {
      const Glance& glance = glances_[index];
      if (glance.record_id && settled.insert(*glance.record_id).second) chosen.push_back(index);
      if (glance.settles) settled.insert(*glance.settles);
    }

    constexpr size_t kLeastRecordsPerThread = 4096;
    std::vector<Parsed> parsed(chosen.size());
    in_parallel(chosen.size(), kLeastRecordsPerThread, [&](size_t begin, size_t end) {
      // Backwards through the chosen ones is forwards through the file.
      FileWindow log(file_);
      for (size_t i = end; i-- > begin;) {
        const LogEntry& entry = scan_.entries[chosen[i]];
        const std::string_view json = log.view(entry.offset, entry.length);
        parsed[i].id = *glances_[chosen[i]].record_id;
        ignore_error("apply() reports the entry", [&] { parsed[i].record = read_record_json(json); });
      }
    });
    for (size_t i = 0; i < chosen.size(); ++i) parsed_.emplace(chosen[i], std::move(parsed[i]));
  }

  // False for an entry that makes no sense.
  bool apply(size_t index) {
    const LogEntry& entry = scan_.entries[index];
    if (const auto parsed = parsed_.find(index); parsed != parsed_.end()) return apply_parsed(entry, parsed->second);
    // An outdated record, as apply_record() would find it.
    if (const auto& id = glances_[index].record_id; id && settled_.contains(*id)) {
      record_ends_.push_back(entry.end());
      return true;
    }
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

  // As apply_record() does with the entry's bytes.
  bool apply_parsed(const LogEntry& entry, Parsed& parsed) {
    if (!settled_.contains(parsed.id)) {
      if (!parsed.record) return false;
      if (keep(*std::move(parsed.record))) live_bytes_ += kEntryHeaderSize + entry.length;
    }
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
  const File& file_;
  FileWindow log_;
  const Sealer& sealer_;
  std::vector<Glance> glances_;     // By the entry's index.
  HashMap<size_t, Parsed> parsed_;  // By the entry's index.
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
