#include "storage/directory_lock.h"

#include <unistd.h>

#include "base/error.h"

namespace vesk {

DirectoryLock::DirectoryLock(const Path& directory) : directory_(directory, File::Mode::Read), process_(getpid()) {
  if (!directory_.try_lock()) fail("Memory directory '{}' is in use by another engine", directory.native());
}

bool DirectoryLock::taken_by_this_process() const { return getpid() == process_; }

void DirectoryLock::release() {
  if (taken_by_this_process()) directory_.unlock();
}

}  // namespace vesk
