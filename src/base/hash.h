#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/containers.h"

namespace vesk {

// XXH3-64 with seed 0.
uint64_t xxh3(std::string_view bytes);
uint64_t fnv1a(std::string_view bytes);
// CRC-32 with the IEEE polynomial.
uint32_t checksum(std::string_view bytes);
std::string sha256_hex(std::string_view bytes);

std::string to_hex(std::string_view bytes);

// The id of something derived: the key's hash as 12 to 16 hexadecimal digits.
std::string derived_id(std::string_view key);

}  // namespace vesk
