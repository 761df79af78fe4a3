#include "storage/state_files.h"

#include "base/error.h"
#include "base/text.h"

namespace vesk {
namespace {

bool is_empty(std::string_view content, EmptyWhen rule) {
  return (rule == EmptyWhen::NoBytes && content.empty()) || (rule == EmptyWhen::Blank && trim(content).empty());
}

}  // namespace

StateFiles::StateFiles(Path directory, std::string shown_directory, const Sealer& sealer)
    : directory_(std::move(directory)), shown_directory_(std::move(shown_directory)), sealer_(sealer) {}

void StateFiles::save(std::string_view name, std::string_view bytes) {
  const std::lock_guard lock(mutex_);
  if (closed_) fail("Cognitive store is closed");
  // Somebody may have removed the memory directory; the saved state then starts it again.
  make_directories(directory_);
  if (already_holds(name, bytes)) return;
  if (!sealer_.has_key()) return replace_file(path_of(name), bytes);

  FileReplacement file(path_of(name));
  file.write(kSealedFileMagic);
  file.write(sealer_.seal(bytes));
  file.commit();
}

// The size spares most reads, and rules out a plain file that is now to be sealed.
bool StateFiles::already_holds(std::string_view name, std::string_view bytes) const {
  const size_t overhead = sealer_.has_key() ? kSealedFileMagic.size() + Sealer::kOverhead : 0;
  bool same = false;
  if (size_of_file(path_of(name)) == bytes.size() + overhead) {
    ignore_error("an unreadable file is replaced", [&] { same = read(name) == bytes; });
  }
  return same;
}

std::string StateFiles::read(std::string_view name) const {
  std::string content = read_file(path_of(name));
  if (!content.starts_with(kSealedFileMagic)) return content;
  return sealer_.open(std::string_view(content).substr(kSealedFileMagic.size()));
}

StartupValidationEvent StateFiles::load(const StateFile& file,
                                        const std::function<std::string(std::string_view)>& parse) const {
  using namespace startup_status;
  const auto event = [&](std::string_view status, std::string_view detail, bool recovered) {
    return StartupValidationEvent{std::string(file.surface), Path(shown_directory_) / file.name, std::string(status),
                                  lossy_utf8(detail), recovered};
  };
  StartupValidationEvent missing = event(kMissingFallback, file.missing_detail, file.absence_is_recovery);
  if (!path_exists(path_of(file.name))) return missing;

  bool readable = false;
  try {
    const std::string content = read(file.name);
    if (file.empty_when == EmptyWhen::Blank && !is_valid_utf8(content)) fail("stream did not contain valid UTF-8");
    readable = true;
    if (is_empty(content, file.empty_when)) return event(kEmptyFallback, file.empty_detail, file.absence_is_recovery);
    return event(kLoaded, parse(content), false);
  } catch (const Error& error) {
    return !readable && file.unreadable_is_missing ? missing : event(kLoadErrorFallback, error.what(), true);
  }
}

void StateFiles::close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
}

}  // namespace vesk
