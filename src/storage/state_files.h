#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "base/file.h"
#include "storage/sealing.h"
#include "storage/startup_validation.h"

namespace vesk {

// Which files count as empty, and so are not parsed.
enum class EmptyWhen {
  Never,
  NoBytes,
  Blank,  // Nothing but white space. The file is read as text, so one that is not UTF-8 is unreadable.
};

// One state file, and how its loading is reported.
struct StateFile {
  std::string_view surface;
  std::string_view name;
  std::string_view missing_detail;
  std::string_view empty_detail;
  EmptyWhen empty_when = EmptyWhen::Never;
  bool absence_is_recovery = true;     // The `recovered` flag of the missing and the empty event.
  bool unreadable_is_missing = false;  // Otherwise it is a load error.
};

// The way to the files that are saved and loaded whole: the knowledge layers, the topology and the histories. Any
// thread may use it, and its mutex is a leaf.
class StateFiles {
 public:
  // Events name the directory as `shown_directory`. The sealer must outlive this.
  StateFiles(Path directory, std::string shown_directory, const Sealer& sealer);

  Path path_of(std::string_view name) const { return directory_ / name; }

  // Replaces the file atomically, sealed when there is a key, unless it already holds these bytes. Creates the
  // directory first, with any missing parents.
  void save(std::string_view name, std::string_view bytes);
  // What was saved, with or without a key.
  std::string read(std::string_view name) const;

  // Hands the file's content to `parse`, which returns the detail of the "loaded" event or throws an Error, and says
  // how that went. It never throws an Error itself and changes no file.
  //
  //   BeliefEngine engine;
  //   events.push_back(files.load(kBeliefFile, [&](std::string_view json) {
  //     engine = from_json<BeliefEngine>(json);
  //     return fmt::format("loaded {} beliefs", engine.beliefs.size());
  //   }));
  StartupValidationEvent load(const StateFile& file, const std::function<std::string(std::string_view)>& parse) const;

  // From now on a save throws "Cognitive store is closed". Waits for one that is under way.
  void close();

 private:
  bool already_holds(std::string_view name, std::string_view bytes) const;

  const Path directory_;
  const std::string shown_directory_;
  const Sealer& sealer_;

  std::mutex mutex_;
  bool closed_ = false;
};

}  // namespace vesk
