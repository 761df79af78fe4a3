#include "belief/hypotheses.h"

#include <cmath>

#include "base/hash.h"
#include "base/number.h"
#include "base/text.h"
#include "base/time.h"

namespace vesk {
namespace {

bool is_conflicting(const Record& record) {
  return record.semantic_type == "contradiction" || record.conflict_mass > record.support_mass;
}

std::string hypothesis_id(const std::string& belief_id, Strings record_ids) {
  std::ranges::sort(record_ids);
  return derived_id(belief_id + '\0' + join(record_ids, {"\0", 1}));
}

float recency_of(const RecordGroup& side, double now) {
  constexpr double kFadingDays = 14;
  double newest = 0;
  for (const Record* record : side) newest = std::fmax(newest, record->last_activated);
  const double days = std::fmax((now - newest) / kSecondsPerDay, 0);
  return static_cast<float>(std::exp(-days / kFadingDays));
}

// Falls from 1 as the sample variance of the records' confidence grows.
float consistency_of(const RecordGroup& side, float mean_confidence) {
  float squares = 0;
  for (const Record* record : side) {
    const float deviation = record->confidence - mean_confidence;
    squares += deviation * deviation;
  }
  return 1.0f / (1.0f + ratio(squares, side.size() - 1));
}

float score_of(const Hypothesis& side) {
  constexpr float kConflictWeight = 0.35f;
  const float backing = (std::log(1.0f + side.support_mass) + 1.0f) * side.confidence * side.recency * side.consistency;
  return std::fmax(backing - kConflictWeight * std::log(1.0f + side.conflict_mass), 0.0f);
}

Hypothesis build_hypothesis(const std::string& belief_id, const RecordGroup& side, double now) {
  Hypothesis hypothesis;
  float total_confidence = 0;
  for (const Record* record : side) {
    hypothesis.prototype_record_ids.push_back(record->id);
    hypothesis.support_mass += static_cast<float>(record->support_mass);
    hypothesis.conflict_mass += static_cast<float>(record->conflict_mass);
    total_confidence += record->confidence;
  }
  hypothesis.id = hypothesis_id(belief_id, hypothesis.prototype_record_ids);
  hypothesis.belief_id = belief_id;
  hypothesis.confidence = ratio(total_confidence, side.size());
  hypothesis.recency = recency_of(side, now);
  hypothesis.consistency = consistency_of(side, hypothesis.confidence);
  hypothesis.score = score_of(hypothesis);
  return hypothesis;
}

BeliefState state_of(const std::vector<Hypothesis>& hypotheses) {
  constexpr float kClearRatio = 1.15f;
  constexpr float kClearMargin = 0.1f;
  if (hypotheses.size() == 1) return BeliefState::Singleton;
  const auto [second, top] = std::minmax(hypotheses[0].score, hypotheses[1].score);
  const bool too_close = top / (second + 0.000001f) < kClearRatio && top - second < kClearMargin;
  return too_close ? BeliefState::Unresolved : BeliefState::Resolved;
}

}  // namespace

std::vector<Hypothesis> build_hypotheses(const std::string& belief_id, const RecordGroup& claim, double now) {
  RecordGroup supporting;
  RecordGroup conflicting;
  for (const Record* record : claim) (is_conflicting(*record) ? conflicting : supporting).push_back(record);

  std::vector<Hypothesis> hypotheses;
  if (!supporting.empty()) hypotheses.push_back(build_hypothesis(belief_id, supporting, now));
  if (!conflicting.empty()) hypotheses.push_back(build_hypothesis(belief_id, conflicting, now));
  return hypotheses;
}

void resolve_belief(Belief& belief, const std::vector<Hypothesis>& hypotheses, double now) {
  belief.hypothesis_ids.clear();
  belief.support_mass = 0;
  belief.conflict_mass = 0;
  for (const Hypothesis& hypothesis : hypotheses) {
    belief.hypothesis_ids.push_back(hypothesis.id);
    belief.support_mass += hypothesis.support_mass;
    belief.conflict_mass += hypothesis.conflict_mass;
  }

  const Hypothesis& top = *std::ranges::max_element(hypotheses, {}, &Hypothesis::score);
  belief.score = top.score;
  belief.confidence = top.confidence;
  belief.last_updated = now;
  belief.state = state_of(hypotheses);
  if (belief.has_clear_winner()) {
    belief.stability = belief.winner_id == top.id ? belief.stability + 1.0f : 1.0f;
    belief.winner_id = top.id;
  } else {
    belief.stability = 0;
    belief.winner_id.reset();
  }
}

}  // namespace vesk
