#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/containers.h"

// The file layer. A failure throws an Error that reads "<the system's description> (os error <number>)".
namespace vesk {

using Path = std::filesystem::path;

// An open file. Nothing is buffered: what a call wrote survives the death of the process.
class File {
 public:
  enum class Mode {
    Read,       // An existing file or directory.
    Append,     // Reads anywhere and writes at the end; creates the file when it is missing.
    Overwrite,  // Reads and writes anywhere in an existing file.
  };

  File(const Path& path, Mode mode);
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  uint64_t size() const;

  // Returns how many bytes it read, which is fewer than `count` only at the end of the file.
  size_t read_at(uint64_t offset, char* bytes, size_t count) const;
  std::string read_from(uint64_t offset) const;

  // Appends all of the bytes or none: after a failure the file is cut back. Should that fail too, it is done before
  // the next append or sync, so that nothing is ever written behind a torn piece.
  void append(std::string_view bytes);
  // Takes back the last `count` bytes of earlier appends, in the same persistent way. Never throws.
  void undo_append(uint64_t count);

  // Needs Mode::Overwrite.
  void write_at(uint64_t offset, std::string_view bytes);
  void truncate(uint64_t size);
  // Forces the file to the device.
  void sync();

  // Takes an exclusive lock that lasts until the file is closed. False when somebody else holds it.
  bool try_lock();
  // Closing is not enough when a forked child still has the file open.
  void unlock();

 private:
  void cut_unwanted_tail();

  int descriptor_;
  uint64_t unwanted_tail_ = 0;
};

// The next content of a file, written beside it and moved over it whole. Without a commit the old file stays as it
// was and the temporary one is removed.
class FileReplacement {
 public:
  // The temporary file is the target's name followed by ".tmp", unless another is given.
  explicit FileReplacement(const Path& target);
  FileReplacement(Path target, Path temporary);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  // Buffered, so small pieces are cheap.
  void write(std::string_view bytes);

  // Forces the new content to the device, renames it over the target and forces the directory.
  void commit();

  // The first two steps of commit(), for a caller that has work to do between them. rename() returns the new file,
  // open for appending; the directory is then the caller's to force.
  void sync();
  File rename();

 private:
  void write_buffer();

  Path target_;
  Path temporary_;
  std::optional<File> file_;
  std::string buffer_;
};

std::string read_file(const Path& path);
// As read_file, but the content must be UTF-8.
std::string read_text_file(const Path& path);
void replace_file(const Path& path, std::string_view bytes);
// Opens a file for appending. One that is missing or shorter than the header is begun again with it, durably.
File open_with_header(const Path& path, std::string_view header);

// Nothing when the path cannot be examined, for whatever reason. Follows symbolic links.
std::optional<uint64_t> size_of_file(const Path& path);
inline bool path_exists(const Path& path) { return size_of_file(path).has_value(); }

// The path followed by a dot and the Unix time in milliseconds, or the next number whose name is not taken.
Path time_stamped(const Path& path);

void rename_file(const Path& from, const Path& to);
// Returns whether there was a file to remove.
bool remove_file(const Path& path);

// Creates the directory and its missing parents, durably.
void make_directories(const Path& path);
// Forces the directory's list of names to the device.
void sync_directory(const Path& path);
// The names in a directory, in no order; none when it cannot be read.
Strings list_directory(const Path& path);
// The absolute path of something that exists, without symbolic links.
Path resolve_path(const Path& path);

}  // namespace vesk
