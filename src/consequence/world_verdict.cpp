#include "consequence/world_verdict.h"

#include "base/text.h"

namespace vesk {
namespace {

constexpr std::string_view kBeliefPrefix = "belief:";

// Empty when the target leads nowhere.
std::string_view belief_id_behind(const BeliefEngine& layer, std::string_view target) {
  target = trim(target);
  if (target.starts_with(kBeliefPrefix)) target.remove_prefix(kBeliefPrefix.size());
  if (target.empty() || layer.beliefs.contains(target)) return target;
  const Hypothesis* hypothesis = hypothesis_for_record(layer, target);
  return hypothesis ? hypothesis->belief_id : std::string_view();
}

bool gives_way(WorldVerdict current, WorldVerdict proposed) {
  return current != proposed && current != WorldVerdict::Refuted;
}

}  // namespace

Strings beliefs_to_move(const BeliefEngine& layer, const ConsequenceUnit& unit, WorldVerdict verdict) {
  Strings ids;
  for (const auto& [relationship, target] : unit.links) {
    const std::string_view id = belief_id_behind(layer, target);
    const Belief* belief = id.empty() ? nullptr : find_value(layer.beliefs, id);
    if (belief && gives_way(belief->world_verdict, verdict)) append_unique(ids, id);
  }
  return ids;
}

}  // namespace vesk
