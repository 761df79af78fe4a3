#include "base/file_window.h"

#include <algorithm>

#include "base/error.h"

namespace vesk {

std::string_view FileWindow::view(uint64_t offset, uint64_t count) {
  if (holds(offset, count) && (offset < start_ || offset + count > end_)) {
    const size_t wanted = std::min<uint64_t>(std::max<uint64_t>(count, chunk_size_), size_ - offset);
    if (buffer_.size() < wanted) buffer_.resize(wanted);
    start_ = end_ = offset;
    end_ += file_.read_at(offset, buffer_.data(), wanted);
  }
  if (!holds(offset, count) || offset + count > end_) fail("failed to fill whole buffer");
  return {buffer_.data() + (offset - start_), count};
}

}  // namespace vesk
