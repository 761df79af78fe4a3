#pragma once

#include "base/containers.h"
#include "base/fields.h"
#include "record/record.h"

namespace vesk {

// The tables are keyed by the label that a store writes into a record's metadata under "source".
// No value is validated.
struct TrustConfig {
  SortedMap<float> source_trust{{"user-confirmed", 1.0f}, {"agent-interactive", 0.7f}, {"system", 0.6f},
                                {"agent", 0.5f},          {"agent-autonomous", 0.4f},  {"agent-worker", 0.35f}};
  SortedMap<float> source_authority{{"user-telegram", 1.2f},   {"user-desktop", 1.2f},      {"user-voice", 1.2f},
                                    {"user-confirmed", 1.2f},  {"agent-interactive", 1.0f}, {"system", 0.9f},
                                    {"agent", 0.85f},          {"agent-autonomous", 0.75f}, {"agent-worker", 0.7f},
                                    {"agent-inference", 0.65f}};
  float recency_boost_max = 0.2f;
  float recency_half_life_days = 7.0f;  // The boost falls in a straight line and is gone at this age.

  static constexpr TypeInfo kInfo = settings_class("TrustConfig", "User-configurable trust scoring model.");
  static constexpr auto fields() {
    return std::tuple{
        field("source_trust", &TrustConfig::source_trust).documented("Source → base trust score (0.0-1.0)."),
        field("source_authority", &TrustConfig::source_authority)
            .documented("Source → authority multiplier for recall ranking."),
        field("recency_boost_max", &TrustConfig::recency_boost_max)
            .documented("Recency boost max (added to trust for fresh records)."),
        field("recency_half_life_days", &TrustConfig::recency_half_life_days)
            .documented("Recency boost half-life in days.")};
  }
};

// How far recall trusts a record, by its source type and by the trust, source and time in its metadata. Always in
// [0.05, 1], whatever the metadata and the configuration hold. `now` is in seconds since the Unix epoch.
float record_trust_score(const Record& record, const TrustConfig& config, double now);

}  // namespace vesk
