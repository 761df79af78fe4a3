#pragma once

#include <sys/types.h>

#include "base/file.h"

namespace vesk {

// Keeps every other engine, in this process or another, out of a memory directory. It leaves no file behind, and
// ends with the process however that ends.
class DirectoryLock {
 public:
  // Throws when the directory is in use.
  explicit DirectoryLock(const Path& directory);
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock() { release(); }

  // False in a forked child, whose copy of the engine does not own the directory.
  bool taken_by_this_process() const;
  void release();

 private:
  File directory_;
  pid_t process_;
};

}  // namespace vesk
