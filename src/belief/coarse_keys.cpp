#include "belief/coarse_keys.h"

#include <fmt/core.h>

#include <optional>

#include "base/text.h"

namespace vesk {
namespace {

constexpr std::string_view kAlertsTag = "alerts";
constexpr size_t kMostKeyTags = 3;

bool qualifies(const Record& record) {
  constexpr float kLeastStrength = 0.05f;
  constexpr size_t kLeastContentBytes = 10;
  return record.strength >= kLeastStrength && record.content.size() >= kLeastContentBytes;
}

Strings first_sorted(Strings tags, size_t count) {
  std::ranges::sort(tags);
  keep_first(tags, count);
  return tags;
}

// Nothing in the modes whose keys hold no tags.
std::optional<Strings> key_tags(const Strings& tags, CoarseKeyMode mode) {
  using enum CoarseKeyMode;
  switch (mode) {
    case Standard: return first_sorted(tags, kMostKeyTags);
    case TagFamilyPairBackoff: return first_sorted(tags, 2);
    case TopOneTag:
    case TagFamily:
    case TagFamilyAdaptive:
    case TagFamilyBackoff:
    case TagFamilyDenseBackoff: return first_sorted(tags, 1);
    case BridgeKey: return canonical_tag_key(tags);
    case SemanticOnly:
    case DualKey:
    case NeighborhoodPool:
    case SdrTagPool: break;
  }
  return std::nullopt;
}

std::string key_with_tags(const Record& record, const Strings& tags) {
  return fmt::format("{}:{}:{}", record.namespace_name, join(tags, ","), record.semantic_type);
}

std::optional<std::string> record_coarse_key(const Record& record, CoarseKeyMode mode) {
  const std::optional<Strings> tags = key_tags(record.tags, mode);
  if (!tags) return fmt::format("{}:{}", record.namespace_name, record.semantic_type);
  std::string key = key_with_tags(record, *tags);
  if (has_substring(key, "::")) return std::nullopt;
  return key;
}

// Every coarse key holds a ":".
std::string_view key_family_tag(std::string_view key) { return split(key, ':')[1]; }

// The family's own tag, and those that many of its records carry.
StringSet dense_family_tags(const RecordGroup& family, std::string_view family_tag) {
  constexpr size_t kLeastCarriers = 4;
  StringSet dense{std::string(family_tag)};
  SortedMap<size_t> carriers;
  for (const Record* record : family) {
    for (const std::string& tag : normalized_tags(record->tags)) {
      if (tag != kAlertsTag && ++carriers[tag] == kLeastCarriers) dense.insert(tag);
    }
  }
  return dense;
}

// Moves each record that carries two or more of its family's dense tags to a group keyed by them.
SortedMap<RecordGroup> rekey_dense_families(const SortedMap<RecordGroup>& families) {
  SortedMap<RecordGroup> groups;
  for (const auto& [key, family] : families) {
    const StringSet dense = is_alerts_key(key) ? StringSet{} : dense_family_tags(family, key_family_tag(key));
    for (const Record* record : family) {
      Strings chosen = normalized_tags(record->tags);
      std::erase_if(chosen, [&](const std::string& tag) { return !dense.contains(tag); });
      keep_first(chosen, kMostKeyTags);
      groups[chosen.size() >= 2 ? key_with_tags(*record, chosen) : key].push_back(record);
    }
  }
  // Records of several families can meet in one group. Their addresses are in the order given.
  for (auto& [key, group] : groups) std::ranges::sort(group);
  return groups;
}

std::string canonical_tag(std::string_view tag) {
  std::string plain = ascii_lower(trim(tag));
  if (plain == "ui") return "frontend";
  if (plain == "auth") return "authentication";
  if (plain == "deploy") return "release";
  return plain;
}

}  // namespace

SortedMap<RecordGroup> group_by_coarse_key(std::span<const Record> records, CoarseKeyMode mode) {
  SortedMap<RecordGroup> groups;
  for (const Record& record : records) {
    if (!qualifies(record)) continue;
    if (const auto key = record_coarse_key(record, mode)) groups[*key].push_back(&record);
  }
  if (mode == CoarseKeyMode::TagFamilyDenseBackoff) return rekey_dense_families(groups);
  return groups;
}

bool is_alerts_key(std::string_view key) { return key_family_tag(key) == kAlertsTag; }

Strings normalized_tags(const Strings& tags) {
  Strings normalized;
  for (const std::string& tag : tags) normalized.push_back(ascii_lower(trim(tag)));
  std::erase(normalized, "");
  sort_unique(normalized);
  return normalized;
}

Strings canonical_tag_key(const Strings& tags) {
  Strings canonical;
  for (const std::string& tag : tags) canonical.push_back(canonical_tag(tag));
  sort_unique(canonical);
  keep_first(canonical, kMostKeyTags);
  return canonical;
}

}  // namespace vesk
