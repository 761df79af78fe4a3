#include "base/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace vesk {

int FileCalls::open(const char* path, int flags) { return ::open(path, flags | O_CLOEXEC, 0666); }

int FileCalls::close(int descriptor) { return ::close(descriptor); }

ssize_t FileCalls::pread(int descriptor, void* bytes, size_t count, off_t offset) {
  return ::pread(descriptor, bytes, count, offset);
}

ssize_t FileCalls::write(int descriptor, const void* bytes, size_t count) { return ::write(descriptor, bytes, count); }

ssize_t FileCalls::pwrite(int descriptor, const void* bytes, size_t count, off_t offset) {
  return ::pwrite(descriptor, bytes, count, offset);
}

int FileCalls::ftruncate(int descriptor, off_t size) { return ::ftruncate(descriptor, size); }

int FileCalls::fsync(int descriptor) {
#ifdef F_FULLFSYNC
  return ::fcntl(descriptor, F_FULLFSYNC);  // On macOS, fsync stops at the drive's cache.
#else
  return ::fsync(descriptor);
#endif
}

int FileCalls::rename(const char* from, const char* to) { return ::rename(from, to); }

int FileCalls::unlink(const char* path) { return ::unlink(path); }

int FileCalls::mkdir(const char* path) { return ::mkdir(path, 0777); }

}  // namespace vesk
