#pragma once

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <limits>

#include "base/file_calls.h"
#include "base/seam.h"

namespace vesk::testing {

// While it lives, counts the calls that open or change a file and makes chosen ones fail.
class FaultyDisk : public FileCalls {
 public:
  enum class Fault { NoSpace, InputOutput, ShortWrite };

  // Fails one call: the next for 0, the one after it for 1, and so on.
  void fail_call(uint64_t calls_from_now, Fault fault = Fault::NoSpace) {
    first_failing_ = last_failing_ = calls_ + calls_from_now;
    fault_ = fault;
  }
  void fail_from_now_on(Fault fault = Fault::NoSpace) { fail_from(0, fault); }
  // Fails the chosen call and every one after it, as a disk that has gone.
  void fail_from(uint64_t calls_from_now, Fault fault = Fault::NoSpace) {
    fail_call(calls_from_now, fault);
    last_failing_ = kNever;
  }
  void heal() {
    first_failing_ = kNever;
    write_was_cut_ = false;
  }

  uint64_t calls() const { return calls_; }
  // Whether the call that was chosen to fail has been reached.
  bool has_failed() const { return calls_ > first_failing_; }

  int open(const char* path, int flags) override { return fails() ? -1 : FileCalls::open(path, flags); }
  int ftruncate(int descriptor, off_t size) override { return fails() ? -1 : FileCalls::ftruncate(descriptor, size); }
  int fsync(int /*descriptor*/) override { return fails() ? -1 : 0; }
  int rename(const char* from, const char* to) override { return fails() ? -1 : FileCalls::rename(from, to); }
  int unlink(const char* path) override { return fails() ? -1 : FileCalls::unlink(path); }
  int mkdir(const char* path) override { return fails() ? -1 : FileCalls::mkdir(path); }
  ssize_t write(int descriptor, const void* bytes, size_t count) override {
    return write_fails(count) ? -1 : FileCalls::write(descriptor, bytes, count);
  }
  ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset) override {
    return write_fails(count) ? -1 : FileCalls::pwrite(descriptor, bytes, count, offset);
  }

 private:
  static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

  bool fails() {
    const uint64_t call = calls_++;
    if (call < first_failing_ || call > last_failing_) return false;
    errno = fault_ == Fault::InputOutput ? EIO : ENOSPC;
    return true;
  }

  // A short write stores half of the bytes, and the attempt at the rest finds the disk full.
  bool write_fails(size_t& count) {
    if (write_was_cut_.exchange(false)) {
      errno = ENOSPC;
      return true;
    }
    if (!fails()) return false;
    if (fault_ != Fault::ShortWrite || count < 2) return true;
    count /= 2;
    write_was_cut_ = true;
    return false;
  }

  // An open reads two files on two threads.
  std::atomic<uint64_t> calls_ = 0;
  uint64_t first_failing_ = kNever;
  uint64_t last_failing_ = kNever;
  Fault fault_ = Fault::NoSpace;
  std::atomic<bool> write_was_cut_ = false;
  Seam<FileCalls> seam_{*this};
};

}  // namespace vesk::testing
