#include "base/hash.h"

#define XXH_INLINE_ALL
#include <fmt/core.h>
#include <sodium.h>
#include <xxhash.h>
#include <zlib.h>

namespace vesk {
namespace {

const unsigned char* unsigned_data(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

}  // namespace

uint64_t xxh3(std::string_view bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

uint64_t fnv1a(std::string_view bytes) {
  constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325;
  constexpr uint64_t kPrime = 0x100000001b3;
  uint64_t hash = kOffsetBasis;
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
  return hash;
}

uint32_t checksum(std::string_view bytes) {
  return static_cast<uint32_t>(crc32_z(0, unsigned_data(bytes), bytes.size()));
}

std::string sha256_hex(std::string_view bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, unsigned_data(bytes), bytes.size());
  return to_hex({reinterpret_cast<const char*>(digest), sizeof digest});
}

std::string to_hex(std::string_view bytes) {
  std::string hex(bytes.size() * 2, '\0');
  sodium_bin2hex(hex.data(), hex.size() + 1, unsigned_data(bytes), bytes.size());
  return hex;
}

std::string derived_id(std::string_view key) { return fmt::format("{:012x}", xxh3(key)); }

}  // namespace vesk
