#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "base/file.h"

namespace vesk::testing {

// Writes past the file layer, so that it is quick and a FaultyDisk does not count it.
inline void put_file(const Path& path, std::string_view bytes) {
  std::filesystem::remove(path);  // Some file systems flush a file that is overwritten.
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string flipped(std::string bytes, size_t position, int bit = 0) {
  bytes.at(position) = static_cast<char>(bytes.at(position) ^ (1 << bit));
  return bytes;
}

// The contents of the directory's files whose names begin with the prefix, by name.
inline StringMap files_in(const Path& directory, std::string_view prefix = "") {
  StringMap files;
  for (const std::string& name : list_directory(directory)) {
    if (name.starts_with(prefix)) files[name] = read_file(directory / name);
  }
  return files;
}

}  // namespace vesk::testing
