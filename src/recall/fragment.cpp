#include "recall/fragment.h"

#include <cmath>

#include "base/json.h"
#include "base/text.h"

namespace vesk {
namespace {

constexpr std::string_view kFormat = "vesk_context";
constexpr std::string_view kVersion = "1.0";
constexpr std::string_view kSharedTag = "shared";

// Writing. The members of every object are in the order of their keys.

void write_member(JsonWriter& writer, std::string_view key, const auto& value) {
  writer.key(key);
  write_json(writer, value);
}

std::optional<double> if_finite(double number) { return std::isfinite(number) ? std::optional(number) : std::nullopt; }

void write_hit(JsonWriter& writer, const RecallHit& hit, std::string_view origin) {
  const Record& record = hit.record;
  StringMap metadata = record.metadata;
  metadata["shared_from"] = origin;
  metadata["shared_score"] = fmt::format("{:.4f}", hit.score);

  writer.begin_object();
  write_member(writer, "content", record.content);
  write_member(writer, "content_type", record.content_type);
  write_member(writer, "created_at", if_finite(record.created_at));
  write_member(writer, "id", record.id);
  write_member(writer, "level", display_name(record.level));
  write_member(writer, "metadata", metadata);
  write_member(writer, "namespace", record.namespace_name);
  write_member(writer, "source_type", record.source_type);
  write_member(writer, "strength", if_finite(record.strength));
  write_member(writer, "tags", record.tags);
  writer.end_object();
}

// Reading. Each function reads one value of any shape, and gives nothing for a shape that it has no use for.

bool is_next_or_skip(JsonReader& reader, JsonKind kind) {
  if (reader.peek() == kind) return true;
  reader.skip_value();
  return false;
}

std::optional<std::string> read_text(JsonReader& reader) {
  if (!is_next_or_skip(reader, JsonKind::String)) return std::nullopt;
  return std::string(reader.string());
}

template <class ReadElement>
auto read_list(JsonReader& reader, ReadElement read_element) {
  std::optional<std::vector<decltype(read_element(reader))>> list;
  if (!is_next_or_skip(reader, JsonKind::Array)) return list;
  list.emplace();
  reader.begin_array();
  while (reader.next_element()) list->push_back(read_element(reader));
  return list;
}

template <class ReadMember>
void read_members(JsonReader& reader, ReadMember read_member) {
  if (!is_next_or_skip(reader, JsonKind::Object)) return;
  reader.begin_object();
  while (const auto key = reader.next_key()) read_member(std::string(*key));
}

Level read_level(JsonReader& reader) {
  const std::string name = to_upper(read_text(reader).value_or(""));
  const auto level = std::ranges::find(kLevels, name, display_name);
  return level == kLevels.end() ? Level::Working : *level;
}

Strings read_tags(JsonReader& reader) {
  const auto items = read_list(reader, read_text);
  if (!items || contains(*items, std::nullopt)) return {};
  Strings tags;
  for (const auto& item : *items) tags.push_back(*item);
  return tags;
}

StringMap read_metadata(JsonReader& reader) {
  SortedMap<std::optional<std::string>> members;
  read_members(reader, [&](const std::string& key) { members[key] = read_text(reader); });
  StringMap metadata;
  for (const auto& [key, value] : members) {
    if (!value) return {};
    metadata[key] = *value;
  }
  return metadata;
}

std::optional<StoreRequest> read_shared_record(JsonReader& reader) {
  std::optional<std::string> content;
  Level level = Level::Working;
  Strings tags;
  StringMap metadata;
  read_members(reader, [&](const std::string& key) {
    if (key == "content") {
      content = read_text(reader);
    } else if (key == "level") {
      level = read_level(reader);
    } else if (key == "tags") {
      tags = read_tags(reader);
    } else if (key == "metadata") {
      metadata = read_metadata(reader);
    } else {
      reader.skip_value();
    }
  });
  if (!content) return std::nullopt;

  append_unique(tags, kSharedTag);
  metadata["trust_external"] = "true";
  return StoreRequest{.content = std::move(*content),
                      .level = level,
                      .tags = std::move(tags),
                      .source_type = "retrieved",
                      .metadata = std::move(metadata),
                      .auto_promote = false};
}

}  // namespace

std::string write_fragment(std::string_view query, const RecallHits& hits, std::string_view origin) {
  std::string text;
  JsonWriter writer(text, {.indented = true, .exponent_sign = ExponentSign::NegativeOnly});
  writer.begin_object();
  write_member(writer, "format", kFormat);
  write_member(writer, "query", query);
  write_member(writer, "record_count", hits.size());
  writer.key("records");
  writer.begin_array();
  for (const RecallHit& hit : hits) write_hit(writer, hit, origin);
  writer.end_array();
  write_member(writer, "version", kVersion);
  writer.end_object();
  return text;
}

std::vector<std::optional<StoreRequest>> read_fragment(std::string_view text) {
  JsonReader reader(text);
  std::string format;
  bool has_records = false;
  std::optional<std::vector<std::optional<StoreRequest>>> records;
  read_members(reader, [&](const std::string& key) {
    if (key == "format") {
      format = read_text(reader).value_or("");
    } else if (key == "records") {
      has_records = true;
      records = read_list(reader, read_shared_record);
    } else {
      reader.skip_value();
    }
  });
  reader.finish();

  if (format != kFormat) fail("Unknown format: '{}'. Expected '{}'", format, kFormat);
  if (!has_records) fail("Missing 'records' field");
  if (!records) fail("'records' must be an array");
  return std::move(*records);
}

}  // namespace vesk
