#include "base/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "base/error.h"
#include "base/file_calls.h"
#include "base/number.h"
#include "base/seam.h"
#include "base/text.h"
#include "base/time.h"

namespace vesk {
namespace {

constexpr size_t kWriteBufferSize = size_t{1} << 20;

FileCalls& calls() { return Seam<FileCalls>::get(); }

[[noreturn]] void fail_with_errno(int number) {
  fail("{} (os error {})", std::generic_category().message(number), number);
}

// Repeats a call that a signal interrupted, and throws when it fails.
template <class Call>
auto checked(Call call) {
  while (true) {
    const auto result = call();
    if (result >= 0) return result;
    if (errno != EINTR) fail_with_errno(errno);
  }
}

// The system would stop reading at a NUL, and so reach another file than the one that was named.
const char* c_path(const Path& path) {
  if (path.native().find('\0') != std::string::npos) fail("file name contained an unexpected NUL byte");
  return path.c_str();
}

int flags_of(File::Mode mode) {
  switch (mode) {
    case File::Mode::Append: return O_RDWR | O_APPEND | O_CREAT;
    case File::Mode::Overwrite: return O_RDWR;
    case File::Mode::Read: break;
  }
  return O_RDONLY;
}

Path directory_of(const Path& path) { return path.has_parent_path() ? path.parent_path() : Path("."); }

bool is_directory(const char* path) {
  struct stat status {};
  return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

File::File(const Path& path, Mode mode)
    : descriptor_(checked([&] { return calls().open(c_path(path), flags_of(mode)); })) {}

File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), unwanted_tail_(std::exchange(other.unwanted_tail_, 0)) {}

File& File::operator=(File&& other) noexcept {
  std::swap(descriptor_, other.descriptor_);
  std::swap(unwanted_tail_, other.unwanted_tail_);
  return *this;
}

File::~File() {
  if (descriptor_ < 0) return;
  undo_append(0);
  calls().close(descriptor_);
}

uint64_t File::size() const {
  struct stat status {};
  checked([&] { return ::fstat(descriptor_, &status); });
  return saturating_sub(static_cast<uint64_t>(status.st_size), unwanted_tail_);
}

size_t File::read_at(uint64_t offset, char* bytes, size_t count) const {
  size_t done = 0;
  while (done < count) {
    const auto position = static_cast<off_t>(offset + done);
    const ssize_t got = checked([&] { return calls().pread(descriptor_, bytes + done, count - done, position); });
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

std::string File::read_from(uint64_t offset) const {
  // Ask for one byte more than there is, so that a directory of size 0 fails like any other.
  std::string bytes(saturating_sub(size(), offset) + 1, '\0');
  bytes.resize(std::min(read_at(offset, bytes.data(), bytes.size()), bytes.size() - 1));
  return bytes;
}

void File::append(std::string_view bytes) {
  cut_unwanted_tail();
  size_t done = 0;
  try {
    while (done < bytes.size()) {
      const std::string_view rest = bytes.substr(done);
      done += static_cast<size_t>(checked([&] { return calls().write(descriptor_, rest.data(), rest.size()); }));
    }
  } catch (const Error&) {
    undo_append(done);
    throw;
  }
}

void File::undo_append(uint64_t count) {
  unwanted_tail_ += count;
  ignore_error("the next append or sync tries again", [&] { cut_unwanted_tail(); });
}

void File::cut_unwanted_tail() {
  if (unwanted_tail_ > 0) truncate(size());
}

void File::write_at(uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto position = static_cast<off_t>(offset);
    const auto written =
        static_cast<size_t>(checked([&] { return calls().pwrite(descriptor_, bytes.data(), bytes.size(), position); }));
    bytes.remove_prefix(written);
    offset += written;
  }
}

void File::truncate(uint64_t size) {
  checked([&] { return calls().ftruncate(descriptor_, static_cast<off_t>(size)); });
  unwanted_tail_ = 0;
}

void File::sync() {
  cut_unwanted_tail();
  checked([&] { return calls().fsync(descriptor_); });
}

bool File::try_lock() {
  if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK) fail_with_errno(errno);
  return false;
}

void File::unlock() { ::flock(descriptor_, LOCK_UN); }

FileReplacement::FileReplacement(const Path& target) : FileReplacement(target, target.native() + ".tmp") {}

FileReplacement::FileReplacement(Path target, Path temporary)
    : target_(std::move(target)), temporary_(std::move(temporary)) {
  remove_file(temporary_);
  file_.emplace(temporary_, File::Mode::Append);
}

FileReplacement::~FileReplacement() {
  if (file_) ignore_error("the next replacement removes it", [&] { remove_file(temporary_); });
}

void FileReplacement::write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() < kWriteBufferSize) {
    buffer_ += bytes;
    return;
  }
  write_buffer();
  file_->append(bytes);
}

void FileReplacement::write_buffer() {
  file_->append(buffer_);
  buffer_.clear();
}

void FileReplacement::commit() {
  sync();
  rename();
  // The target has changed by now, so reporting a failure would tell the caller that the old content still stands.
  ignore_error("the next flush forces the directory", [&] { sync_directory(directory_of(target_)); });
}

void FileReplacement::sync() {
  write_buffer();
  file_->sync();
}

File FileReplacement::rename() {
  rename_file(temporary_, target_);
  return *std::exchange(file_, std::nullopt);
}

std::string read_file(const Path& path) { return File(path, File::Mode::Read).read_from(0); }

std::string read_text_file(const Path& path) {
  std::string text = read_file(path);
  if (!is_valid_utf8(text)) fail("stream did not contain valid UTF-8");
  return text;
}

void replace_file(const Path& path, std::string_view bytes) {
  FileReplacement replacement(path);
  replacement.write(bytes);
  replacement.commit();
}

File open_with_header(const Path& path, std::string_view header) {
  File file(path, File::Mode::Append);
  if (file.size() >= header.size()) return file;
  file.truncate(0);
  file.append(header);
  file.sync();
  sync_directory(directory_of(path));
  return file;
}

std::optional<uint64_t> size_of_file(const Path& path) {
  struct stat status {};
  if (path.native().find('\0') != std::string::npos || ::stat(path.c_str(), &status) != 0) return std::nullopt;
  return static_cast<uint64_t>(status.st_size);
}

Path time_stamped(const Path& path) {
  for (uint64_t stamp = now_millis();; ++stamp) {
    Path stamped = fmt::format("{}.{}", path.native(), stamp);
    if (!path_exists(stamped)) return stamped;
  }
}

void rename_file(const Path& from, const Path& to) {
  checked([&] { return calls().rename(c_path(from), c_path(to)); });
}

bool remove_file(const Path& path) {
  if (calls().unlink(c_path(path)) == 0) return true;
  if (errno != ENOENT) fail_with_errno(errno);
  return false;
}

void make_directories(const Path& path) {
  if (is_directory(c_path(path))) return;
  if (path.has_parent_path() && path.has_relative_path()) make_directories(path.parent_path());
  if (calls().mkdir(path.c_str()) != 0) {
    const int number = errno;
    if (!is_directory(path.c_str())) fail_with_errno(number);
  }
  sync_directory(directory_of(path));
}

void sync_directory(const Path& path) { File(path, File::Mode::Read).sync(); }

Strings list_directory(const Path& path) {
  Strings names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
    names.push_back(entry->path().filename());
  }
  return names;
}

Path resolve_path(const Path& path) {
  std::error_code error;
  Path resolved = std::filesystem::canonical(c_path(path), error);
  if (error) fail_with_errno(error.value());
  return resolved;
}

}  // namespace vesk
