#include "policy/hint_builder.h"

#include <fmt/core.h>

#include <cmath>

#include "base/hash.h"
#include "base/number.h"
#include "base/text.h"
#include "base/time.h"
#include "causal/gates.h"

namespace vesk {
namespace {

PolicyActionKind choose_action(OutcomeSignals signals, float causal_strength) {
  constexpr uint64_t kClearSignals = 2;
  constexpr float kFirmStrength = 0.75f;
  const bool is_firm = causal_strength >= kFirmStrength;
  if (signals.positive == signals.negative || std::max(signals.positive, signals.negative) < kClearSignals) {
    return PolicyActionKind::Warn;
  }
  if (signals.positive > signals.negative) return is_firm ? PolicyActionKind::Prefer : PolicyActionKind::Recommend;
  return is_firm ? PolicyActionKind::Avoid : PolicyActionKind::VerifyFirst;
}

// The two commonest tags; among equally common ones, the first in byte order.
std::string domain_of(const std::vector<const Record*>& causes) {
  constexpr uint64_t kTagsInDomain = 2;
  std::map<std::string_view, uint64_t> counts;
  for (const Record* cause : causes) {
    for (const std::string& tag : cause->tags) ++counts[tag];
  }
  std::vector<std::string_view> tags;
  for (const auto& [tag, count] : counts) tags.push_back(tag);
  sort_descending(tags, [&](std::string_view tag) { return counts.at(tag); });
  keep_first(tags, kTagsInDomain);
  return join(tags, "/");
}

std::string word_advice(PolicyActionKind kind, std::string_view label, std::string_view domain) {
  struct Wording {
    std::string_view opening;
    std::string_view finding;
  };
  constexpr Wording kByKind[] = {{"Prefer", "has consistently led to positive outcomes"},
                                 {"Recommend", "has shown positive signals"},
                                 {"Verify first", "has shown risk signals — check before proceeding"},
                                 {"Avoid", "has been associated with negative outcomes"},
                                 {"Warning", "has a strong causal pattern but unclear polarity"}};
  const Wording& wording = kByKind[static_cast<size_t>(kind)];
  return fmt::format("{}: '{}' in domain [{}] {}.", wording.opening, label, domain, wording.finding);
}

float risk_of(PolicyActionKind kind, float causal_strength) {
  if (is_encouraging(kind)) return 0;
  return causal_strength * (kind == PolicyActionKind::Warn ? 0.3f : 0.8f);
}

void add_scores(PolicyHint& hint, const CausalPattern& seed) {
  hint.risk_score = risk_of(hint.action_kind, seed.causal_strength);
  hint.utility_score = std::fmin(seed.outcome_stability * seed.temporal_consistency, 1.0f);
  hint.policy_strength = 0.35f * seed.causal_strength + 0.25f * hint.confidence + 0.2f * hint.utility_score +
                         0.2f * seed.temporal_consistency;
}

// All of `first`, and then what it lacks of `second`.
Strings united(const Strings& first, const Strings& second) {
  Strings all = first;
  HashSet<std::string_view> seen(first.begin(), first.end());
  for (const std::string& id : second) {
    if (seen.insert(id).second) all.push_back(id);
  }
  return all;
}

}  // namespace

HintBuilder::HintBuilder(const ConceptEngine& concepts, const BeliefEngine& beliefs, const RecordSnapshot& snapshot)
    : beliefs_(beliefs), snapshot_(snapshot), now_(now_seconds()) {
  for (const auto& [id, candidate] : concepts.concepts) {
    if (candidate.state != ConceptState::Stable) continue;
    for (const std::string& belief_id : candidate.belief_ids) stable_concepts_by_belief_[belief_id].push_back(id);
  }
}

std::optional<PolicyHint> HintBuilder::build(const CausalPattern& seed) {
  const OutcomeSignals signals = outcomes_.count(find_records(seed.effect_record_ids));
  if (has_mixed_outcomes(seed, signals.positive, signals.negative)) return std::nullopt;

  PolicyHint hint;
  hint.action_kind = choose_action(signals, seed.causal_strength);
  hint.key = fmt::format("{}:{}:{}", seed.namespace_name, action_word(hint.action_kind), seed.key);
  hint.id = "p-" + derived_id(hint.key);
  hint.namespace_name = seed.namespace_name;
  hint.domain = domain_of(find_records(seed.cause_record_ids));
  hint.recommendation = word_advice(hint.action_kind, action_label(seed), hint.domain);
  hint.last_updated = now_;
  add_provenance(hint, seed);
  hint.confidence = confidence_of(hint);
  add_scores(hint, seed);
  return hint;
}

std::vector<const Record*> HintBuilder::find_records(const Strings& ids) const {
  std::vector<const Record*> records;
  for (const std::string& id : ids) {
    if (const Record* record = snapshot_.find(id)) records.push_back(record);
  }
  return records;
}

void HintBuilder::add_provenance(PolicyHint& hint, const CausalPattern& seed) const {
  hint.trigger_causal_ids = {seed.id};
  hint.trigger_belief_ids = united(seed.cause_belief_ids, seed.effect_belief_ids);
  hint.supporting_record_ids = united(seed.cause_record_ids, seed.effect_record_ids);
  hint.cause_record_ids = seed.cause_record_ids;
  for (const std::string& belief_id : hint.trigger_belief_ids) {
    const Strings* concept_ids = find_value(stable_concepts_by_belief_, belief_id);
    if (concept_ids) hint.trigger_concept_ids = united(hint.trigger_concept_ids, *concept_ids);
  }
}

std::string HintBuilder::action_label(const CausalPattern& seed) const {
  constexpr size_t kMaxLabelChars = 80;
  const Record* cause = seed.cause_record_ids.empty() ? nullptr : snapshot_.find(seed.cause_record_ids.front());
  return cause ? truncate_with_ellipsis(cause->content, kMaxLabelChars) : "this action";
}

// That of the settled beliefs behind the hint, or else that of its records.
float HintBuilder::confidence_of(const PolicyHint& hint) const {
  constexpr float kUnknown = 0.5f;
  float belief_sum = 0;
  uint64_t settled = 0;
  for (const std::string& id : hint.trigger_belief_ids) {
    const Belief* belief = find_value(beliefs_.beliefs, id);
    if (!belief || !belief->has_clear_winner()) continue;
    belief_sum += belief->confidence;
    ++settled;
  }
  if (const float mean = ratio(belief_sum, settled); mean > 0) return mean;

  const auto records = find_records(hint.supporting_record_ids);
  float record_sum = 0;
  for (const Record* record : records) record_sum += record->confidence;
  return records.empty() ? kUnknown : ratio(record_sum, records.size());
}

}  // namespace vesk
