#include "storage/labelled_snapshots.h"

#include "base/error.h"
#include "base/text.h"
#include "record/record_json.h"

namespace vesk {
namespace {

constexpr size_t kMaxLabelBytes = 64;
constexpr std::string_view kSuffix = ".json";

// "a/b/" and "a/b/." both name the directory b.
Path without_trailing_dots(Path path) {
  while (path.has_parent_path() && path.has_relative_path() && (!path.has_filename() || path.filename() == ".")) {
    path = path.parent_path();
  }
  return path;
}

// A later record of an id replaces an earlier one.
std::map<std::string_view, const Record*> by_id(std::span<const Record> records) {
  std::map<std::string_view, const Record*> map;
  for (const Record& record : records) map[record.id] = &record;
  return map;
}

bool differ(const Record& a, const Record& b) {
  return a.content != b.content || a.strength != b.strength || a.level != b.level;
}

}  // namespace

LabelledSnapshots::LabelledSnapshots(std::string_view memory_directory) {
  const Path path = without_trailing_dots(memory_directory);
  const bool ends_in_a_name = path.filename() != "." && path.filename() != "..";
  prefix_ = (ends_in_a_name ? path.stem().native() : "") + "_snapshot_";
  const Path given_folder = path.has_relative_path() ? path.parent_path() : Path();
  folder_ = resolve_path(given_folder.empty() ? "." : given_folder);
}

std::string LabelledSnapshots::save(std::string_view label, std::span<const Record* const> records) const {
  const Path path = snapshot_path(label);
  replace_file(path, write_record_json_stream(records));
  return path;
}

std::vector<Record> LabelledSnapshots::load_snapshot(std::string_view label) const {
  const Path path = snapshot_path(label);
  // A slash would lead out of the folder.
  if (contains(label, '/') || !path_exists(path)) fail("Snapshot '{}' not found", label);
  return read_record_json_stream(read_text_file(path));
}

Strings LabelledSnapshots::labels() const {
  Strings labels;
  for (const std::string& entry : list_directory(folder_)) {
    if (!entry.starts_with(prefix_)) continue;
    const std::string rest = lossy_utf8(entry.substr(prefix_.size()));
    if (rest.ends_with(kSuffix)) labels.push_back(rest.substr(0, rest.size() - kSuffix.size()));
  }
  std::ranges::sort(labels);
  return labels;
}

Path LabelledSnapshots::snapshot_path(std::string_view label) const {
  return folder_ / fmt::format("{}{}{}", prefix_, label, kSuffix);
}

void check_snapshot_label(std::string_view label) {
  if (label.empty() || label.size() > kMaxLabelBytes) fail("Label must be 1-64 characters");
  if (!all_chars(label, [](char32_t c) { return is_alphanumeric(c) || c == '-' || c == '_'; })) {
    fail("Label must contain only alphanumeric, dash, or underscore characters");
  }
}

SnapshotDiff diff_records(std::span<const Record> before, std::span<const Record> after) {
  const auto old_records = by_id(before);
  const auto new_records = by_id(after);
  SnapshotDiff diff;
  for (const auto& [id, record] : new_records) {
    const auto* old_record = find_value(old_records, id);
    if (!old_record) diff.added.emplace_back(id);
    if (old_record && differ(**old_record, *record)) diff.modified.emplace_back(id);
  }
  for (const auto& [id, record] : old_records) {
    if (!new_records.contains(id)) diff.removed.emplace_back(id);
  }
  return diff;
}

}  // namespace vesk
