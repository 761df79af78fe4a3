#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/file.h"

// The framing of brain.cog: a header, and then entries of an op, a length, a checksum and a payload.
namespace vesk {

constexpr std::string_view kLogFileName = "brain.cog";
constexpr std::string_view kLogHeader = "COG1\x02";
constexpr uint64_t kEntryHeaderSize = 9;

enum class LogOp : uint8_t { Insert = 1, Update, Delete, DeleteWholeId, SealedInsert, SealedUpdate, Batch };

constexpr bool is_sealed(LogOp op) { return op == LogOp::SealedInsert || op == LogOp::SealedUpdate; }
constexpr bool holds_record(LogOp op) { return op == LogOp::Insert || op == LogOp::Update || is_sealed(op); }

// The payload of LogOp::Delete is the id in a field of this width.
constexpr size_t kDeleteIdSize = 12;

void append_log_frame(std::string& out, LogOp op, std::string_view payload);
// A LogOp::Batch entry goes before entries that must reach the log together. Its payload is their length (u64): a
// kill in the middle of their write leaves fewer bytes than that, and the open then takes none of them.
// begin_batch() puts the entry with a length yet unknown and returns where it is; end_batch() fills in the length
// of what `out` holds behind it.
size_t begin_batch(std::string& out);
void end_batch(std::string& out, size_t marker);

// Where the payload of an entry lies whose checksum matches. The checksum does not cover the op.
struct LogEntry {
  uint64_t offset;
  uint32_t length;
  LogOp op;

  uint64_t end() const { return offset + length; }
};

struct LogScan {
  std::vector<LogEntry> entries;  // In file order.
  bool damaged = false;           // Whether anything was passed over, or had a wrong length.

  uint64_t end() const { return entries.empty() ? kLogHeader.size() : entries.back().end(); }
};

// Finds every intact entry, also behind damage and where only an entry's length is wrong. It stops at a batch that
// the log does not hold whole. The batch markers are not among the entries.
LogScan scan_log(const File& log);

// Tells a sealed record from plain text under a damaged op.
bool is_sealed_record(LogOp op, std::string_view payload);
// False when there is no such file.
bool log_holds_sealed_records(const Path& path);

}  // namespace vesk
