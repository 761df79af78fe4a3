#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/file.h"
#include "base/hash_map.h"
#include "record/record.h"
#include "storage/sealing.h"

namespace vesk {

// What the newest frame of a record says about it.
struct FrameTraits {
  bool core = false;  // The record was Domain or Identity, so its bits lie in the core region.
  bool pinned = false;
};

// brain.vesk, which holds a frame for every text that was stored, and temporal.bin beside it. The caller serialises
// all calls.
class BrainFile {
 public:
  // The views last for one call of the visitor.
  struct StoredFrame {
    std::string_view id;
    FrameTraits traits;
    std::optional<std::string_view> content;  // Nothing for a sealed frame.
    std::span<const uint16_t> sdr_bits;       // As in the file: not checked in any way.
  };

  struct NewFrame {
    const Record* record;
    bool pinned;
    std::span<const uint16_t> sdr_bits;  // Left out of the file under a password.
  };

  // Opens or creates the file and shows every frame to the visitor, in file order. The sealer must outlive the file.
  BrainFile(const Path& directory, const Sealer& sealer, const std::function<void(const StoredFrame&)>& visit);
  BrainFile(const BrainFile&) = delete;
  BrainFile& operator=(const BrainFile&) = delete;
  // Closes the file, and reports a failure on standard error.
  ~BrainFile();

  // Throws "Storage is closed" after close_storage().
  void require_open() const;

  // Null when no frame was ever written for the id. Frames outlive their records. The pointer lasts until the next
  // append.
  const FrameTraits* traits_of(std::string_view id) const;

  // Writes the frames and then runs `confirm`. When either throws, the frames are taken back.
  void append(std::span<const NewFrame> frames, const std::function<void()>& confirm);
  // Lowers the header's count of frames for a record that was deleted. Writes nothing.
  void note_deleted(std::string_view id);

  // Forces the file to the device and rewrites temporal.bin. Both do nothing on a closed file.
  void flush();
  void close_storage();

 private:
  struct FramedId {
    FrameTraits traits;
    bool deleted = false;
  };

  void note_frame(std::string_view id, FrameTraits traits);

  Path directory_;
  const Sealer* sealer_;
  std::optional<File> file_;
  HashMap<std::string, FramedId> ids_;
  StringMap temporal_texts_;
  uint64_t frame_count_ = 0;
  bool count_is_stale_ = false;
  std::string buffer_;
};

}  // namespace vesk
