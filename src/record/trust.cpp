#include "record/trust.h"

#include "base/number.h"
#include "base/time.h"

namespace vesk {
namespace {

float base_trust(const Record& record) {
  constexpr float kUnstatedTrust = 0.5f;
  const auto stated = parse_number<float>(record.metadata_value("trust_score").value_or(""));
  return stated && std::isfinite(*stated) ? *stated : kUnstatedTrust;
}

float authority(const Record& record, const TrustConfig& config) {
  constexpr float kUnknownSourceAuthority = 0.85f;
  const float* known = find_value(config.source_authority, record.metadata_value("source").value_or(""));
  return known ? *known : kUnknownSourceAuthority;
}

// The age of the content, which a caller may date earlier than the record that holds it.
float content_age_days(const Record& record, double now) {
  constexpr float kUndatedAgeDays = 14.0f;
  auto text = record.metadata_value("timestamp");
  if (!text) text = record.metadata_value("created_at");
  const auto moment = parse_rfc3339(text.value_or(""));
  if (!moment) return kUndatedAgeDays;
  return static_cast<float>(std::max((now - static_cast<double>(moment->unix_seconds)) / kSecondsPerDay, 0.0));
}

float recency_boost(float age_days, const TrustConfig& config) {
  const float boost = config.recency_boost_max * (1.0f - age_days / config.recency_half_life_days);
  return boost > 0.0f ? boost : 0.0f;  // Also for the NaN that a half-life of 0 gives at age 0.
}

float source_type_factor(std::string_view source_type) {
  if (source_type == "recorded") return 1.0f;
  if (source_type == "inferred") return 0.85f;
  if (source_type == "generated") return 0.8f;
  return 0.9f;  // "retrieved", and whatever an import brought in.
}

}  // namespace

float record_trust_score(const Record& record, const TrustConfig& config, double now) {
  constexpr float kLeastTrust = 0.05f;
  const float boost = recency_boost(content_age_days(record, now), config);
  const float score = authority(record, config) * (base_trust(record) + boost) * source_type_factor(record.source_type);
  // An authority may be NaN, and recall sorts by this score.
  return std::isnan(score) ? kLeastTrust : std::clamp(score, kLeastTrust, 1.0f);
}

}  // namespace vesk
