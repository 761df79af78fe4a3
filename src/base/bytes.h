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

// Reads little-endian numbers and runs of bytes from untrusted input. Reading past the end throws.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

  size_t remaining() const { return rest_.size(); }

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
