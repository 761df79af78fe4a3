#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/file.h"

namespace vesk {

// Reads a large file a chunk at a time, for a reader that mostly moves forward. The file must outlive the window.
class FileWindow {
 public:
  static constexpr size_t kChunkSize = size_t{1} << 18;

  // With a chunk size of 0 nothing is read ahead, which suits a reader that jumps about.
  explicit FileWindow(const File& file, size_t chunk_size = kChunkSize)
      : file_(file), size_(file.size()), chunk_size_(chunk_size) {}

  // The size that the file had when the window was made.
  uint64_t size() const { return size_; }
  bool holds(uint64_t offset, uint64_t count) const { return offset <= size_ && count <= size_ - offset; }

  // Throws, before allocating anything, for bytes that the file does not hold. The view lasts until the next call.
  std::string_view view(uint64_t offset, uint64_t count);

 private:
  const File& file_;
  uint64_t size_;
  size_t chunk_size_;
  std::string buffer_;
  uint64_t start_ = 0;  // The buffer begins with the file's bytes from here to `end_`.
  uint64_t end_ = 0;
};

}  // namespace vesk
