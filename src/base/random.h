#pragma once

#include <cstddef>
#include <string>

namespace vesk {

// The operating system's random source. Tests replace it through Seam<RandomSource>.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void fill(void* bytes, size_t count);
};

std::string random_bytes(size_t count);

// A version-4 UUID in lower case, with its hyphens.
std::string random_uuid();

}  // namespace vesk
