#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/file.h"
#include "record/record.h"

namespace vesk {

// Named copies of the whole record set, in files beside the memory directory.
class LabelledSnapshots {
 public:
  // Takes the path as the caller gave it, and fixes the place of the files now.
  explicit LabelledSnapshots(std::string_view memory_directory);

  // The label must have passed check_snapshot_label. Returns the file's path, absolute whatever the caller gave.
  std::string save(std::string_view label, std::span<const Record* const> records) const;
  std::vector<Record> load_snapshot(std::string_view label) const;
  // Ascending.
  Strings labels() const;

 private:
  // Absolute, since the process may change its working directory after the open.
  Path snapshot_path(std::string_view label) const;

  Path folder_;
  std::string prefix_;
};

void check_snapshot_label(std::string_view label);

struct SnapshotDiff {
  Strings added;
  Strings removed;
  Strings modified;  // In content, strength or level.

  static constexpr TypeInfo kInfo = plain_type("SnapshotDiff");
  static constexpr auto fields() {
    return std::tuple{field("added", &SnapshotDiff::added), field("removed", &SnapshotDiff::removed),
                      field("modified", &SnapshotDiff::modified)};
  }
};

SnapshotDiff diff_records(std::span<const Record> before, std::span<const Record> after);

}  // namespace vesk
