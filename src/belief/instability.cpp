#include "belief/instability.h"

#include <cmath>

#include "base/number.h"
#include "belief/contradictions.h"

namespace vesk {
namespace {

constexpr float kMediumVolatility = 0.05f;

// The wanted beliefs that come first by their rank, and then by their id.
template <class Wanted, class Rank>
std::vector<Belief> list_beliefs(const BeliefEngine& layer, std::optional<uint64_t> limit, Wanted wanted, Rank rank) {
  std::vector<const Belief*> chosen;
  for (const auto& [id, belief] : layer.beliefs) {
    if (wanted(belief)) chosen.push_back(&belief);
  }
  keep_best(chosen, belief_listing_limit(limit), [&](const Belief* a, const Belief* b) {
    return rank(*a) != rank(*b) ? rank(*a) < rank(*b) : a->id < b->id;
  });

  std::vector<Belief> copies;
  for (const Belief* belief : chosen) copies.push_back(*belief);
  return copies;
}

uint64_t& count_of(BeliefInstabilitySummary& summary, BeliefState state) {
  switch (state) {
    case BeliefState::Resolved: return summary.resolved;
    case BeliefState::Unresolved: return summary.unresolved;
    case BeliefState::Singleton: return summary.singleton;
    case BeliefState::Empty: break;
  }
  return summary.empty;
}

uint64_t& band_of(BeliefVolatilityBands& bands, const Belief& belief) {
  if (has_high_volatility(belief)) return bands.high;
  return belief.volatility >= kMediumVolatility ? bands.medium : bands.low;
}

}  // namespace

std::vector<Belief> high_volatility_beliefs(const BeliefEngine& layer, std::optional<float> min_volatility,
                                            std::optional<uint64_t> limit) {
  const float least = clamp_unit(min_volatility.value_or(kHighVolatility));
  return list_beliefs(
      layer, limit, [&](const Belief& belief) { return belief.volatility >= least; },
      [](const Belief& belief) { return std::pair(-belief.volatility, belief.stability); });
}

std::vector<Belief> low_stability_beliefs(const BeliefEngine& layer, std::optional<float> max_stability,
                                          std::optional<uint64_t> limit) {
  const float most = std::fmax(max_stability.value_or(kLowStability), 0.0f);
  return list_beliefs(
      layer, limit, [&](const Belief& belief) { return belief.stability <= most; },
      [](const Belief& belief) { return std::pair(belief.stability, -belief.volatility); });
}

BeliefInstabilitySummary belief_instability_summary(const RecordTable& table, const BeliefEngine& layer) {
  BeliefInstabilitySummary summary;
  float total_volatility = 0;
  float total_stability = 0;
  for (const auto& [id, belief] : layer.beliefs) {
    ++count_of(summary, belief.state);
    ++band_of(summary.volatility_bands, belief);
    summary.low_stability_count += has_low_stability(belief);
    total_volatility += belief.volatility;
    total_stability += belief.stability;
  }
  summary.total_beliefs = layer.beliefs.size();
  summary.contradiction_cluster_count = scan_contradictions(table, layer, std::nullopt, std::nullopt).size();
  summary.high_volatility_count = summary.volatility_bands.high;
  summary.avg_volatility = ratio(total_volatility, summary.total_beliefs);
  summary.avg_stability = ratio(total_stability, summary.total_beliefs);
  return summary;
}

}  // namespace vesk
