#include "storage/record_log.h"

#include "base/bytes.h"
#include "record/record_json.h"
#include "storage/log_entries.h"
#include "storage/log_replay.h"
#include "storage/log_snapshot.h"

namespace vesk {
namespace {

constexpr std::string_view kNextLogName = "brain.tmp";
constexpr std::string_view kTornTailName = "brain.cog.torn";
constexpr std::string_view kRejectedSnapshotName = "brain.snap.rejected";

bool fits_delete_entry(std::string_view id) { return id.size() <= kDeleteIdSize && unpadded(id) == id; }

void put_delete_entry(std::string& out, std::string_view id) {
  if (!fits_delete_entry(id)) return append_log_frame(out, LogOp::DeleteWholeId, id);
  std::string field;
  put_padded(field, id, kDeleteIdSize);
  append_log_frame(out, LogOp::Delete, field);
}

}  // namespace

CognitiveStore::CognitiveStore(const Path& directory, const Sealer& sealer, Replay& replay)
    : directory_(directory), sealer_(&sealer) {
  const uint64_t size = size_of_file(directory / kLogFileName).value_or(0);
  file_ = open_with_header(directory / kLogFileName, kLogHeader);

  LogContents contents = replay_log(directory, *file_, sealer);
  if (contents.snapshot_rejected) {
    // Left in place, it might seem to fit once the log has grown.
    rename_file(directory / kSnapshotFileName, time_stamped(directory / kRejectedSnapshotName));
    sync_directory(directory);
  }
  if (contents.end < file_->size()) cut_tail(contents.end);

  replay = std::move(contents.replay);
  replay.recovered |= size > 0 && size < kLogHeader.size();
}

void CognitiveStore::cut_tail(uint64_t end) {
  replace_file(time_stamped(directory_ / kTornTailName), file_->read_from(end));
  file_->truncate(end);
  file_->sync();
}

bool CognitiveStore::is_open() const { return file_.has_value(); }

void CognitiveStore::require_open() const {
  if (!is_open()) fail("Cognitive store is closed");
}

void CognitiveStore::buffer_record(const Record& record, bool is_new) {
  recycle(json_);
  write_record_json(json_, record);
  if (sealer_->has_key()) {
    append_log_frame(buffer_, is_new ? LogOp::SealedInsert : LogOp::SealedUpdate, sealer_->seal(json_));
  } else {
    append_log_frame(buffer_, is_new ? LogOp::Insert : LogOp::Update, json_);
  }
}

void CognitiveStore::append(const LogBatch& batch) {
  require_open();
  recycle(buffer_);
  // One write is not one step for the disk: a kill can leave a part of it in the file.
  const bool is_batch = batch.inserted.size() + batch.updated.size() + batch.removed.size() > 1;
  const size_t marker = is_batch ? begin_batch(buffer_) : 0;
  for (const Record* record : batch.inserted) buffer_record(*record, /*is_new=*/true);
  for (const Record* record : batch.updated) buffer_record(*record, /*is_new=*/false);
  for (const std::string_view id : batch.removed) put_delete_entry(buffer_, id);
  if (is_batch) end_batch(buffer_, marker);
  file_->append(buffer_);
  recycle(buffer_);
}

void CognitiveStore::rewrite(std::span<const Record* const> records) {
  require_open();
  FileReplacement next(directory_ / kLogFileName, directory_ / kNextLogName);
  next.write(kLogHeader);
  for (const Record* record : records) {
    recycle(buffer_);
    buffer_record(*record, /*is_new=*/true);
    next.write(buffer_);
  }
  next.sync();

  // A snapshot must never stand beside any log but its own, even after a power cut.
  remove_file(directory_ / kSnapshotFileName);
  sync_directory(directory_);
  file_ = next.rename();
  ignore_error("the new log stands without a snapshot, and the next flush forces the directory", [&] {
    sync_directory(directory_);
    write_snapshot(directory_ / kSnapshotFileName, *file_, sealer_->has_key());
  });
}

void CognitiveStore::flush() {
  if (!is_open()) return;
  file_->sync();
  sync_directory(directory_);
}

void CognitiveStore::close() {
  flush();
  file_.reset();
}

}  // namespace vesk
