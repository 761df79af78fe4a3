#include "record/record.h"

#include <fmt/core.h>

#include <cmath>
#include <span>

#include "base/hash.h"
#include "base/number.h"
#include "base/random.h"
#include "base/text.h"
#include "base/time.h"

namespace vesk {
namespace {

constexpr size_t kRecordIdBytes = 6;
constexpr size_t kMaxNamespaceBytes = 64;

constexpr std::string_view kSourceTypes[] = {"recorded", "retrieved", "inferred", "generated"};
constexpr std::string_view kSemanticTypes[] = {"fact",        "decision",   "trend",
                                               "serendipity", "preference", "contradiction"};

std::optional<std::string> validate_choice(std::string_view name, std::string_view value,
                                           std::span<const std::string_view> choices) {
  if (contains(choices, value)) return std::nullopt;
  return fmt::format("Invalid {} '{}'. Must be one of: {}", name, value, join(choices, ", "));
}

}  // namespace

bool Record::has_any_tag(const StringSet& wanted) const {
  return std::ranges::any_of(tags, [&](const std::string& tag) { return wanted.contains(tag); });
}

std::optional<std::string_view> Record::metadata_value(std::string_view key) const {
  if (const std::string* value = find_value(metadata, key)) return *value;
  return std::nullopt;
}

float importance(const RecordState& record) {
  constexpr float kWellConnected = 50.0f;
  constexpr float kWellUsed = 20.0f;
  float score = static_cast<float>(record.level) / 16.0f;
  score += record.strength * 0.4f;
  score += 0.2f * std::min(static_cast<float>(record.links.size()) / kWellConnected, 1.0f);
  score += 0.15f * std::min(static_cast<float>(record.activation_count) / kWellUsed, 1.0f);
  return 0.1f * clamp_unit(record.salience) + score;
}

float epistemic_health(const RecordState& record) {
  const float support = std::log(static_cast<float>(record.support_mass) + 1.0f);
  const float conflict = std::log(static_cast<float>(record.conflict_mass) + 1.0f);
  const float support_share = support + conflict > 0.0f ? support / (support + conflict) : 0.5f;
  return (1.0f - 0.5f * record.volatility) * (support_share * record.confidence);
}

bool created_before(const Record& a, const Record& b) {
  return std::tie(a.created_at, a.id) < std::tie(b.created_at, b.id);
}

const Record* oldest_of(const std::vector<const Record*>& records) {
  if (records.empty()) return nullptr;
  return *std::ranges::min_element(records, [](const Record* a, const Record* b) { return created_before(*a, *b); });
}

std::vector<Record> copies_of(const std::vector<const Record*>& records) {
  std::vector<Record> copies;
  copies.reserve(records.size());
  for (const Record* record : records) copies.push_back(*record);
  return copies;
}

std::string new_record_id() { return to_hex(random_bytes(kRecordIdBytes)); }

std::optional<std::string> validate_namespace(std::string_view name) {
  if (name.empty()) return "Namespace cannot be empty";
  if (name.size() > kMaxNamespaceBytes) return "Namespace cannot exceed 64 characters";
  if (!all_chars(name, [](char32_t c) { return is_ascii_alphanumeric(c) || c == '-' || c == '_'; })) {
    return "Namespace must contain only ASCII alphanumeric, hyphens, or underscores";
  }
  return std::nullopt;
}

std::optional<std::string> validate_source_type(std::string_view source_type) {
  return validate_choice("source_type", source_type, kSourceTypes);
}

std::optional<std::string> validate_semantic_type(std::string_view semantic_type) {
  return validate_choice("semantic_type", semantic_type, kSemanticTypes);
}

float default_confidence(std::string_view source_type) {
  if (source_type == "recorded") return 0.9f;
  if (source_type == "retrieved") return 0.75f;
  if (source_type == "inferred") return 0.6f;
  return 0.5f;
}

void activate_record(RecordState& record, double now) {
  constexpr double kShortestGapDays = 0.001;
  constexpr float kMaxActivationsPerDay = 100.0f;
  constexpr float kStrengthGain = 0.2f;

  const auto gap_days = static_cast<float>(std::max((now - record.last_activated) / kSecondsPerDay, kShortestGapDays));
  const float rate = std::min(1.0f / gap_days, kMaxActivationsPerDay);
  record.activation_velocity = record.activation_velocity * 0.7f + rate * 0.3f;
  record.strength = std::min(record.strength + kStrengthGain, 1.0f);
  record.activation_count = saturating_add(record.activation_count, 1);
  record.last_activated = now;
}

void add_connection(RecordState& record, std::string_view target, std::optional<std::string_view> type, float weight) {
  Link& link = record.links.find_or_add(target);
  link.weight = clamp_unit(weight);
  if (type) link.set_type(*type);
}

bool has_connection(const RecordState& record, std::string_view target, std::string_view type, float weight) {
  const Link* link = record.links.find(target);
  return link && link->weight == weight && link->type() == type;
}

std::optional<std::string_view> connection_type_of(const RecordState& record, std::string_view target) {
  const Link* link = record.links.find(target);
  return link ? link->type() : std::nullopt;
}

}  // namespace vesk
