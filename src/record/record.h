#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/containers.h"
#include "base/fields.h"
#include "record/level.h"
#include "record/links.h"

namespace vesk {

constexpr std::string_view kDefaultNamespace = "default";

// The part of a record that use and time change. No index depends on it, which is why RecordTable::touch can hand
// it out for changing.
struct RecordState {
  Level level = Level::Working;
  float strength = 1.0f;
  uint32_t activation_count = 0;
  double last_activated = 0;
  float activation_velocity = 0;  // Smoothed activations a day.
  float salience = 0;
  float confidence = 0.9f;
  uint32_t support_mass = 0;
  uint32_t conflict_mass = 0;
  float volatility = 0;
  Links links;

  bool operator==(const RecordState&) const = default;
};

float importance(const RecordState& record);
float epistemic_health(const RecordState& record);

// The unit of memory. Times are seconds since the Unix epoch.
struct Record : RecordState {
  std::string id;
  std::string content;
  double created_at = 0;
  Strings tags;
  std::string content_type = "text";
  StringMap metadata;
  std::optional<std::string> vesk_id;
  std::optional<std::string> caused_by_id;
  std::string namespace_name{kDefaultNamespace};
  std::string source_type = "recorded";
  std::string semantic_type = "fact";

  bool has_tag(std::string_view tag) const { return contains(tags, tag); }
  bool has_any_tag(const StringSet& wanted) const;
  std::optional<std::string_view> metadata_value(std::string_view key) const;
  // Empty when the key is absent.
  std::string_view metadata_text(std::string_view key) const { return metadata_value(key).value_or(""); }

  bool operator==(const Record&) const = default;

  static constexpr TypeInfo kInfo = result_class("Record", "A single cognitive memory record.");
  static constexpr auto fields() {
    constexpr auto weights = []<class R>(R& record) {
      return LinkWeights<std::remove_reference_t<decltype((record.links))>>{&record.links};
    };
    constexpr auto types = []<class R>(R& record) {
      return LinkTypes<std::remove_reference_t<decltype((record.links))>>{&record.links};
    };
    return std::tuple{field("id", &Record::id),
                      field("content", &Record::content),
                      field("level", &Record::level),
                      field("strength", &Record::strength),
                      field("activation_count", &Record::activation_count),
                      field("created_at", &Record::created_at),
                      field("last_activated", &Record::last_activated),
                      field("tags", &Record::tags),
                      field("connections", weights),
                      field("connection_types", types).defaulted(),
                      field("content_type", &Record::content_type),
                      field("metadata", &Record::metadata),
                      field("vesk_id", &Record::vesk_id),
                      field("caused_by_id", &Record::caused_by_id),
                      field("namespace", &Record::namespace_name).defaulted(),
                      field("source_type", &Record::source_type).defaulted(),
                      field("semantic_type", &Record::semantic_type).defaulted(),
                      field("activation_velocity", &Record::activation_velocity).defaulted(),
                      json_field("salience", &Record::salience).defaulted(),
                      field("confidence", &Record::confidence).defaulted(),
                      field("support_mass", &Record::support_mass).defaulted(),
                      field("conflict_mass", &Record::conflict_mass).defaulted(),
                      field("volatility", &Record::volatility).defaulted(),
                      python_field("epistemic_health", &epistemic_health),
                      python_field("importance", &importance)};
  }
  void after_json_read() { finish_reading(links); }
};

// The fixed order for places where any order would do: oldest first, then by id.
bool created_before(const Record& a, const Record& b);

// The first of the records in that order, or null when there is none.
const Record* oldest_of(const std::vector<const Record*>& records);

std::vector<Record> copies_of(const std::vector<const Record*>& records);

// 12 random hexadecimal digits.
std::string new_record_id();

// Each returns the message that refuses the text, or nothing when it is valid.
std::optional<std::string> validate_namespace(std::string_view name);
std::optional<std::string> validate_source_type(std::string_view source_type);
std::optional<std::string> validate_semantic_type(std::string_view semantic_type);

// The confidence that a new record has for coming from this kind of source.
float default_confidence(std::string_view source_type);

// Strengthens a record for having been used.
void activate_record(RecordState& record, double now);

// Sets one direction of a link, with the weight clamped to [0, 1]. Without a type, an earlier type stays.
void add_connection(RecordState& record, std::string_view target, std::optional<std::string_view> type, float weight);
// Whether the record has this link with exactly this type and weight.
bool has_connection(const RecordState& record, std::string_view target, std::string_view type, float weight);
std::optional<std::string_view> connection_type_of(const RecordState& record, std::string_view target);

}  // namespace vesk
