#include "record/draft.h"

#include "base/error.h"
#include "base/time.h"
#include "record/guards.h"

namespace vesk {
namespace {

constexpr size_t kMaxContentBytes = 102'400;
constexpr size_t kMaxTags = 50;
constexpr float kUnlistedSourceTrust = 0.5f;

bool is_user_channel(const std::optional<std::string>& channel) {
  return channel == "voice" || channel == "telegram" || channel == "desktop";
}

std::string source_of(const std::optional<std::string>& channel) {
  return is_user_channel(channel) ? "user-" + *channel : channel.value_or("agent");
}

const char* text_of(bool value) { return value ? "true" : "false"; }

const char* volatility_of(const Record& record, const TagTaxonomy& taxonomy) {
  if (record.has_any_tag(taxonomy.stable_tags)) return "stable";
  return record.has_any_tag(taxonomy.volatile_tags) ? "volatile" : "moderate";
}

template <class T>
void take_if_given(T& field, const std::optional<T>& given) {
  if (given) field = *given;
}

void check_storable(const Record& record) {
  if (record.content.empty()) fail("Content cannot be empty");
  if (record.content.size() > kMaxContentBytes) fail("Content exceeds maximum size of 100KB");
  if (record.tags.size() > kMaxTags) fail("Maximum {} tags allowed", kMaxTags);
  fail_on(validate_source_type(record.source_type));
  fail_on(validate_semantic_type(record.semantic_type));
  fail_on(validate_namespace(record.namespace_name));
}

void mark_sensitive_content(Record& record, const std::optional<std::string>& channel, const TagTaxonomy& taxonomy) {
  const GuardFindings findings = detect_guard_tags(record.content);
  for (const std::string& tag : findings.tags) append_unique(record.tags, tag);
  if (findings.matches_actionable_pattern || record.has_any_tag(taxonomy.sensitive_tags)) {
    record.metadata.try_emplace("actionable", text_of(is_user_channel(channel)));
  }
}

// A key that the caller gave keeps the caller's value.
void add_provenance(Record& record, const std::optional<std::string>& channel, const TagTaxonomy& taxonomy) {
  const std::string source = source_of(channel);
  record.metadata.try_emplace("source", source);
  record.metadata.try_emplace("verified", text_of(source.starts_with("user-")));
  record.metadata.try_emplace("volatility", volatility_of(record, taxonomy));
  record.metadata.try_emplace("timestamp", now_rfc3339());
}

}  // namespace

Record draft_record(const StoreRequest& request, const TagTaxonomy& taxonomy) {
  Record record;
  record.content = request.content;
  record.caused_by_id = request.caused_by_id;
  take_if_given(record.level, request.level);
  take_if_given(record.tags, request.tags);
  take_if_given(record.content_type, request.content_type);
  take_if_given(record.source_type, request.source_type);
  take_if_given(record.metadata, request.metadata);
  take_if_given(record.namespace_name, request.namespace_name);
  take_if_given(record.semantic_type, request.semantic_type);
  check_storable(record);

  record.confidence = default_confidence(record.source_type);
  mark_sensitive_content(record, request.channel, taxonomy);
  add_provenance(record, request.channel, taxonomy);
  return record;
}

void add_source_trust(Record& record, const std::optional<std::string>& channel, const TrustConfig& trust) {
  const float* listed = find_value(trust.source_trust, source_of(channel));
  record.metadata.try_emplace("trust_score", fmt::format("{:.2f}", listed ? *listed : kUnlistedSourceTrust));
}

}  // namespace vesk
