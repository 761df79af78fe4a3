#pragma once

#include <sys/types.h>

#include <cstddef>

namespace vesk {

// The calls through which Vesk reads and changes files. Each returns what its POSIX namesake returns and sets errno.
// Only base/file calls them; tests make them fail through Seam<FileCalls>.
class FileCalls {
 public:
  virtual ~FileCalls() = default;

  virtual int open(const char* path, int flags);
  virtual int close(int descriptor);
  virtual ssize_t pread(int descriptor, void* bytes, size_t count, off_t offset);
  virtual ssize_t write(int descriptor, const void* bytes, size_t count);
  virtual ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset);
  virtual int ftruncate(int descriptor, off_t size);
  // Forces the file all the way to the device.
  virtual int fsync(int descriptor);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);
  virtual int mkdir(const char* path);
};

}  // namespace vesk
