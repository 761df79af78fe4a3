#include "storage/log_entries.h"

#include <cstring>
#include <limits>
#include <optional>

#include "base/bytes.h"
#include "base/file_window.h"
#include "base/hash.h"
#include "base/text.h"

namespace vesk {
namespace {

struct EntryHeader {
  LogEntry entry;
  uint32_t checksum;
};

std::optional<EntryHeader> header_at(FileWindow& log, uint64_t offset) {
  if (!log.holds(offset, kEntryHeaderSize)) return std::nullopt;
  ByteReader reader(log.view(offset, kEntryHeaderSize));
  const auto op = reader.number<LogOp>();
  const auto length = reader.number<uint32_t>();
  return EntryHeader{{offset + kEntryHeaderSize, length, op}, reader.number<uint32_t>()};
}

// No payload is empty, and a run of zeros would pass for entries of that kind.
bool is_intact(FileWindow& log, const EntryHeader& header) {
  const LogEntry& entry = header.entry;
  return entry.length > 0 && log.holds(entry.offset, entry.length) &&
         checksum(log.view(entry.offset, entry.length)) == header.checksum;
}

// Random bytes often read as a huge length, and checking each of those would take hours in a large log.
constexpr uint32_t kLongestGuessedEntry = uint32_t{16} << 20;

// Where the first intact entry after a damaged one starts, or the size of the log. The damaged entry's length cannot
// be trusted even when it points at an entry, since it may point past others.
uint64_t next_intact_entry(FileWindow& log, const LogEntry& damaged) {
  for (uint64_t offset = damaged.offset - kEntryHeaderSize + 1; const auto header = header_at(log, offset); ++offset) {
    const LogEntry& entry = header->entry;
    const bool plausible =
        entry.op >= LogOp::Insert && entry.op <= LogOp::Batch && entry.length <= kLongestGuessedEntry;
    if ((plausible || offset == damaged.end()) && is_intact(log, *header)) return offset;
  }
  return log.size();
}

constexpr uint32_t kBatchMarkerSize = 8;

// The length of the entries that follow a batch marker, or nothing for another entry.
std::optional<uint64_t> batch_length(FileWindow& log, const LogEntry& entry) {
  if (entry.op != LogOp::Batch || entry.length != kBatchMarkerSize) return std::nullopt;
  return ByteReader(log.view(entry.offset, entry.length)).number<uint64_t>();
}

}  // namespace

size_t begin_batch(std::string& out) {
  const size_t marker = out.size();
  append_log_frame(out, LogOp::Batch, std::string_view("\0\0\0\0\0\0\0\0", kBatchMarkerSize));
  return marker;
}

void end_batch(std::string& out, size_t marker) {
  const size_t payload = marker + kEntryHeaderSize;
  const uint64_t length = out.size() - payload - kBatchMarkerSize;
  std::memcpy(&out[payload], &length, sizeof length);
  const uint32_t sum = checksum(std::string_view(out).substr(payload, kBatchMarkerSize));
  std::memcpy(&out[payload - sizeof sum], &sum, sizeof sum);
}

void append_log_frame(std::string& out, LogOp op, std::string_view payload) {
  if (payload.size() > std::numeric_limits<uint32_t>::max()) fail("Record is too large for the log");
  put_number<LogOp>(out, op);
  put_number<uint32_t>(out, static_cast<uint32_t>(payload.size()));
  put_number<uint32_t>(out, checksum(payload));
  out += payload;
}

LogScan scan_log(const File& log) {
  FileWindow window(log);
  LogScan scan;
  uint64_t offset = kLogHeader.size();
  while (auto header = header_at(window, offset)) {
    LogEntry& entry = header->entry;
    if (is_intact(window, *header)) {
      if (const auto batch = batch_length(window, entry)) {
        if (!window.holds(entry.end(), *batch)) break;  // Torn by a kill: set aside with what follows.
      } else {
        scan.entries.push_back(entry);
      }
      offset = entry.end();
      continue;
    }
    scan.damaged = true;
    offset = next_intact_entry(window, entry);
    // If only the length was hit, the checksum fits the bytes up to the next entry.
    entry.length = static_cast<uint32_t>(offset > entry.offset ? offset - entry.offset : 0);
    if (is_intact(window, *header)) scan.entries.push_back(entry);
  }
  scan.damaged |= offset < window.size();
  return scan;
}

bool is_sealed_record(LogOp op, std::string_view payload) { return is_sealed(op) && !is_valid_utf8(payload); }

bool log_holds_sealed_records(const Path& path) {
  if (!path_exists(path)) return false;
  const File log(path, File::Mode::Read);
  FileWindow window(log);
  return std::ranges::any_of(scan_log(log).entries, [&](const LogEntry& entry) {
    return is_sealed_record(entry.op, window.view(entry.offset, entry.length));
  });
}

}  // namespace vesk
