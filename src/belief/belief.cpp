#include "belief/belief.h"

#include "base/text.h"
#include "record/record.h"

namespace vesk {

std::string lower_name(BeliefState state) { return lower_variant_name(state); }
std::string lower_name(WorldVerdict verdict) { return lower_variant_name(verdict); }

const Hypothesis* hypothesis_for_record(const BeliefEngine& layer, std::string_view record_id) {
  const std::string* hypothesis_id = find_value(layer.record_index, record_id);
  return hypothesis_id ? find_value(layer.hypotheses, *hypothesis_id) : nullptr;
}

const Belief* belief_for_record(const BeliefEngine& layer, std::string_view record_id) {
  const Hypothesis* hypothesis = hypothesis_for_record(layer, record_id);
  return hypothesis ? find_value(layer.beliefs, hypothesis->belief_id) : nullptr;
}

Strings record_ids_of(const BeliefEngine& layer, const Belief& belief) {
  Strings ids;
  for (const std::string& hypothesis_id : belief.hypothesis_ids) {
    const Hypothesis* hypothesis = find_value(layer.hypotheses, hypothesis_id);
    if (!hypothesis) continue;
    ids.insert(ids.end(), hypothesis->prototype_record_ids.begin(), hypothesis->prototype_record_ids.end());
  }
  sort_unique(ids);
  return ids;
}

std::string_view namespace_of_key(std::string_view key) {
  const std::string_view name = key.substr(0, key.find(':'));
  return name.empty() ? kDefaultNamespace : name;
}

void change_confidence(Belief& belief, float confidence, double now) {
  belief.score = belief.confidence > 0 ? belief.score * confidence / belief.confidence : confidence;
  belief.confidence = confidence;
  belief.last_updated = now;
}

void deprecate(Belief& belief, double now) {
  change_confidence(belief, std::clamp(0.5f * belief.confidence, kLeastBeliefConfidence, 1.0f), now);
  belief.state = BeliefState::Unresolved;
  belief.winner_id.reset();
  belief.stability = 0;
}

}  // namespace vesk
