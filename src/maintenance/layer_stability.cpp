#include "maintenance/layer_stability.h"

#include <iterator>

#include "base/number.h"

namespace vesk {
namespace {

// Retained, new, dropped, and the churn.
std::tuple<uint64_t, uint64_t, uint64_t, float> turnover(const Strings& previous, const Strings& current) {
  std::vector<std::string_view> retained;
  std::ranges::set_intersection(previous, current, std::back_inserter(retained));
  const uint64_t added = current.size() - retained.size();
  const uint64_t dropped = previous.size() - retained.size();
  return {retained.size(), added, dropped, ratio(added + dropped, std::max<size_t>(current.size(), 1))};
}

}  // namespace

LayerStability measure_stability(const LayerKeys& previous, const LayerKeys& current) {
  LayerStability s;
  std::tie(s.belief_retained, s.belief_new, s.belief_dropped, s.belief_churn) =
      turnover(previous.beliefs, current.beliefs);
  std::tie(s.concept_retained, s.concept_new, s.concept_dropped, s.concept_churn) =
      turnover(previous.concepts, current.concepts);
  std::tie(s.causal_retained, s.causal_new, s.causal_dropped, s.causal_churn) =
      turnover(previous.patterns, current.patterns);
  std::tie(s.policy_retained, s.policy_new, s.policy_dropped, s.policy_churn) = turnover(previous.hints, current.hints);
  return s;
}

}  // namespace vesk
