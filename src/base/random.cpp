#include "base/random.h"

#include <sodium.h>

#include <stdexcept>

#include "base/hash.h"
#include "base/seam.h"

namespace vesk {

void RandomSource::fill(void* bytes, size_t count) {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("the random source is not available");
  randombytes_buf(bytes, count);
}

std::string random_bytes(size_t count) {
  std::string bytes(count, '\0');
  Seam<RandomSource>::get().fill(bytes.data(), count);
  return bytes;
}

std::string random_uuid() {
  std::string bytes = random_bytes(16);
  bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);  // The version.
  bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);  // The variant.
  std::string text = to_hex(bytes);
  for (const size_t position : {8u, 13u, 18u, 23u}) text.insert(position, 1, '-');
  return text;
}

}  // namespace vesk
