#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/file.h"
#include "record/record.h"
#include "storage/sealing.h"

// brain.snap: a second copy of the records that the last rewrite put at the start of the log. It has no checksums, so
// it is read only where the log's own copy is incomplete.
namespace vesk {

constexpr std::string_view kSnapshotFileName = "brain.snap";

struct SnapshotHeader {
  bool sealed;
  uint64_t log_offset;  // Where the log's copy ends.
  uint32_t record_count;
};

// Copies the records of a log that was just rewritten.
void write_snapshot(const Path& path, const File& log, bool sealed);

// Both throw for a file that is unreadable or damaged.
SnapshotHeader read_snapshot_header(const Path& path);
std::vector<Record> read_snapshot_records(const Path& path, const SnapshotHeader& header, const Sealer& sealer);

}  // namespace vesk
