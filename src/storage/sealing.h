#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/file.h"

namespace vesk {

// Holds the key of a directory that was opened with a password. Never changes, so any thread may use it.
class Sealer {
 public:
  // Without a key.
  Sealer();
  // Checks the password against the directory's key file, which it creates at the first open with a password.
  // Throws, having changed nothing, when that file exists and the password is wrong or absent.
  Sealer(const Path& directory, std::optional<std::string_view> password);

  bool has_key() const;

  std::string seal(std::string_view plain) const;
  std::string open(std::string_view sealed) const;
};

}  // namespace vesk
