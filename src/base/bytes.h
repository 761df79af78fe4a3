#pragma once

#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/error.h"

namespace vesk {

static_assert(std::endian::native == std::endian::little, "the binary files are written in the machine's byte order");

// Appends a number in little-endian form. Name the type at the call: it is part of a file format.
template <class Number>
void put_number(std::string& out, std::type_identity_t<Number> value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Appends a text as a field of a fixed width: cut short, or filled up with NUL bytes.
inline void put_padded(std::string& out, std::string_view text, size_t width) {
  text = text.substr(0, width);
  out.append(text).append(width - text.size(), '\0');
}

// Such a field without the NUL bytes at its ends.
inline std::string_view unpadded(std::string_view field) {
  const size_t first = field.find_first_not_of('\0');
  if (first == std::string_view::npos) return {};
  return field.substr(first, field.find_last_not_of('\0') + 1 - first);
}

// Empties a buffer that is kept for reuse, and gives its memory back after an unusually large use.
inline void recycle(std::string& buffer) {
  constexpr size_t kLargestKept = size_t{1} << 20;
  buffer.clear();
  if (buffer.capacity() > kLargestKept) buffer.shrink_to_fit();
}

// Reads little-endian numbers and runs of bytes from untrusted input. Reading past the end throws.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

  std::string_view bytes(uint64_t count) {
    if (count > rest_.size()) fail("failed to fill whole buffer");
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
  }

  template <class Number>
  Number number() {
    Number value;
    std::memcpy(&value, bytes(sizeof value).data(), sizeof value);
    return value;
  }

 private:
  std::string_view rest_;
};

}  // namespace vesk
