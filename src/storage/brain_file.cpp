#include "storage/brain_file.h"

#include <cstdio>

#include "base/bytes.h"
#include "base/time.h"
#include "storage/brain_frames.h"
#include "storage/temporal_file.h"

namespace vesk {
namespace {

constexpr std::string_view kFileName = "brain.vesk";
constexpr std::string_view kMagic = "VESK";
constexpr uint32_t kVersion = 3;
constexpr uint64_t kCountOffset = 8;
constexpr size_t kHeaderSize = 64;

std::string new_header() {
  std::string header(kMagic);
  put_number<uint32_t>(header, kVersion);
  put_number<uint64_t>(header, 0);
  put_number<double>(header, now_seconds());
  header.resize(kHeaderSize);
  return header;
}

// Checks as much as there is, so that the start of a header passes and a short file of another kind does not.
void check_header(const Path& path) {
  std::string start = new_header().substr(0, kCountOffset);
  File(path, File::Mode::Read).read_at(0, start.data(), start.size());
  ByteReader reader(start);
  if (reader.bytes(kMagic.size()) != kMagic) fail("Invalid magic bytes");
  if (const auto version = reader.number<uint32_t>(); version > kVersion) fail("Unsupported version: {}", version);
}

}  // namespace

BrainFile::BrainFile(const Path& directory, const Sealer& sealer, const std::function<void(const StoredFrame&)>& visit)
    : directory_(directory), sealer_(&sealer) {
  const Path path = directory / kFileName;
  if (path_exists(path)) check_header(path);
  file_ = open_with_header(path, new_header());

  const uint64_t end = read_frames(*file_, kHeaderSize, [&](const StoredFrame& frame) {
    note_frame(frame.id, frame.traits);
    visit(frame);
  });
  if (end < file_->size()) file_->truncate(end);

  temporal_texts_ = read_temporal_texts(directory);
  std::erase_if(temporal_texts_, [&](const auto& entry) { return !ids_.contains(entry.first); });
}

BrainFile::~BrainFile() {
  try {
    close_storage();
  } catch (const Error& error) {
    if (std::string_view(error.what()).ends_with("(os error 3)")) return;
    std::fputs(fmt::format("VeskStorage: failed to close on drop: {}\n", error.what()).c_str(), stderr);
  }
}

void BrainFile::require_open() const {
  if (!file_) fail("Storage is closed");
}

const FrameTraits* BrainFile::traits_of(std::string_view id) const {
  const FramedId* framed = find_value(ids_, id);
  return framed ? &framed->traits : nullptr;
}

void BrainFile::note_frame(std::string_view id, FrameTraits traits) {
  ids_.insert_or_assign(std::string(id), FramedId{traits});
  ++frame_count_;
}

void BrainFile::append(std::span<const NewFrame> frames, const std::function<void()>& confirm) {
  require_open();
  recycle(buffer_);
  for (const NewFrame& frame : frames) put_frame(buffer_, frame, *sealer_);
  file_->append(buffer_);
  try {
    confirm();
  } catch (...) {
    file_->undo_append(buffer_.size());
    throw;
  }
  for (const NewFrame& frame : frames) {
    note_frame(frame.record->id, {.core = is_core(frame.record->level), .pinned = frame.pinned});
    count_is_stale_ = true;
  }
}

void BrainFile::note_deleted(std::string_view id) {
  FramedId* framed = find_value(ids_, id);
  if (!framed || std::exchange(framed->deleted, true)) return;
  --frame_count_;
  temporal_texts_.erase(std::string(id));
}

void BrainFile::flush() {
  if (!file_) return;
  if (count_is_stale_) {
    std::string count;
    put_number<uint64_t>(count, frame_count_);
    File(directory_ / kFileName, File::Mode::Overwrite).write_at(kCountOffset, count);
    count_is_stale_ = false;
  }
  file_->sync();
  write_temporal_texts(directory_, temporal_texts_);
}

void BrainFile::close_storage() {
  flush();
  file_.reset();
}

}  // namespace vesk
