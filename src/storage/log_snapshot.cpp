#include "storage/log_snapshot.h"

#include "base/bytes.h"
#include "base/file_window.h"
#include "record/record_json.h"
#include "storage/log_entries.h"

namespace vesk {
namespace {

constexpr std::string_view kMagic = "CSN1";
constexpr uint8_t kPlainVersion = 2;
constexpr uint8_t kSealedVersion = 3;
constexpr uint64_t kHeaderSize = 17;

}  // namespace

void write_snapshot(const Path& path, const File& log, bool sealed) {
  const LogScan scan = scan_log(log);
  std::string bytes(kMagic);
  put_number<uint8_t>(bytes, sealed ? kSealedVersion : kPlainVersion);
  put_number<uint64_t>(bytes, scan.end());
  put_number<uint32_t>(bytes, static_cast<uint32_t>(scan.entries.size()));

  FileReplacement snapshot(path);
  snapshot.write(bytes);
  FileWindow window(log);
  for (const LogEntry& entry : scan.entries) {
    bytes.clear();
    put_number<uint32_t>(bytes, entry.length);
    snapshot.write(bytes);
    snapshot.write(window.view(entry.offset, entry.length));
  }
  snapshot.commit();
}

SnapshotHeader read_snapshot_header(const Path& path) {
  const File file(path, File::Mode::Read);
  FileWindow window(file, 0);
  ByteReader reader(window.view(0, kHeaderSize));
  if (reader.bytes(kMagic.size()) != kMagic) fail("Invalid snapshot magic");
  return {.sealed = reader.number<uint8_t>() == kSealedVersion,
          .log_offset = reader.number<uint64_t>(),
          .record_count = reader.number<uint32_t>()};
}

std::vector<Record> read_snapshot_records(const Path& path, const SnapshotHeader& header, const Sealer& sealer) {
  const File file(path, File::Mode::Read);
  FileWindow window(file);
  std::vector<Record> records;
  for (uint64_t offset = kHeaderSize; records.size() < header.record_count;) {
    const auto length = ByteReader(window.view(offset, sizeof(uint32_t))).number<uint32_t>();
    const std::string_view payload = window.view(offset + sizeof length, length);
    records.push_back(header.sealed ? read_record_json(sealer.open(payload)) : read_record_json(payload));
    offset += sizeof length + length;
  }
  return records;
}

}  // namespace vesk
