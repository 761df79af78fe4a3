#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/fields.h"
#include "belief/belief.h"

// How unsettled the beliefs are.
namespace vesk {

constexpr float kHighVolatility = 0.2f;
constexpr float kLowStability = 1.0f;

inline bool has_high_volatility(const Belief& belief) { return belief.volatility >= kHighVolatility; }
inline bool has_low_stability(const Belief& belief) { return belief.stability <= kLowStability; }

// How many items a listing of beliefs or of clusters holds: 20 unless the caller asks, and never more than 100.
constexpr uint64_t belief_listing_limit(std::optional<uint64_t> asked) {
  return std::min<uint64_t>(asked.value_or(20), 100);
}

// Most volatile first.
std::vector<Belief> high_volatility_beliefs(const BeliefEngine& layer, std::optional<float> min_volatility,
                                            std::optional<uint64_t> limit);
// Least stable first.
std::vector<Belief> low_stability_beliefs(const BeliefEngine& layer, std::optional<float> max_stability,
                                          std::optional<uint64_t> limit);

struct BeliefVolatilityBands {
  uint64_t low = 0;
  uint64_t medium = 0;
  uint64_t high = 0;

  static constexpr TypeInfo kInfo = result_class("BeliefVolatilityBands");
  static constexpr auto fields() {
    using Bands = BeliefVolatilityBands;
    return std::tuple{field("low", &Bands::low), field("medium", &Bands::medium), field("high", &Bands::high)};
  }
};

struct BeliefInstabilitySummary {
  uint64_t total_beliefs = 0;
  uint64_t resolved = 0;
  uint64_t unresolved = 0;
  uint64_t singleton = 0;
  uint64_t empty = 0;
  uint64_t contradiction_cluster_count = 0;  // Of the default listing, so 20 at most.
  uint64_t high_volatility_count = 0;
  uint64_t low_stability_count = 0;
  float avg_volatility = 0;
  float avg_stability = 0;
  BeliefVolatilityBands volatility_bands;

  static constexpr TypeInfo kInfo = result_class("BeliefInstabilitySummary");
  static constexpr auto fields() {
    using Summary = BeliefInstabilitySummary;
    return std::tuple{field("total_beliefs", &Summary::total_beliefs),
                      field("resolved", &Summary::resolved),
                      field("unresolved", &Summary::unresolved),
                      field("singleton", &Summary::singleton),
                      field("empty", &Summary::empty),
                      field("contradiction_cluster_count", &Summary::contradiction_cluster_count),
                      field("high_volatility_count", &Summary::high_volatility_count),
                      field("low_stability_count", &Summary::low_stability_count),
                      field("avg_volatility", &Summary::avg_volatility),
                      field("avg_stability", &Summary::avg_stability),
                      field("volatility_bands", &Summary::volatility_bands)};
  }
};

class RecordTable;

BeliefInstabilitySummary belief_instability_summary(const RecordTable& table, const BeliefEngine& layer);

}  // namespace vesk
