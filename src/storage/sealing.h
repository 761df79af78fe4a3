#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/file.h"

namespace vesk {

// Holds the key of a directory that was opened with a password. Never changes, so any thread may use it.
class Sealer {
 public:
  // How much longer sealing makes a text.
  static constexpr size_t kOverhead = 28;

  // Without a key.
  Sealer();
  // Checks the password against the directory's key file, which it creates at the first open with a password.
  // Throws, having changed nothing, when that file exists and the password is wrong or absent, and when
  // a password is given but the file is missing beside data that was sealed.
  Sealer(const Path& directory, std::optional<std::string_view> password);

  bool has_key() const;

  // Gives a fresh nonce, the ciphertext and the tag. Needs a key.
  std::string seal(std::string_view plain) const;
  // Throws when there is no key, when it is another one, and when the bytes were changed.
  std::string open(std::string_view sealed) const;

 private:
  struct Key {
    Key(std::string_view password, std::string_view salt);
    Key(const Key&) = default;
    Key& operator=(const Key&) = default;
    ~Key();

    std::array<unsigned char, 32> bytes;
  };

  void create_key_file(const Path& path, std::string_view password);
  void check_key_file(const Path& path, std::string_view password);

  std::optional<Key> key_;
};

// What a file that is sealed whole begins with.
constexpr std::string_view kSealedFileMagic = "VSL1";

}  // namespace vesk
