#include "base/random.h"

#include <sodium.h>

#include <stdexcept>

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

}  // namespace vesk
