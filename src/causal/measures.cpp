#include "causal/measures.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/text.h"
#include "causal/gates.h"

namespace vesk {
namespace {

// How much likelier the effect is after the cause than anywhere in the namespace, scaled to (0, 1].
float transition_lift(const PatternDraft& draft, uint64_t namespace_size) {
  constexpr float kMaxLift = 5.0f;
  const float base_rate = ratio(draft.effects.size(), namespace_size);
  return std::min(ratio(draft.pattern.support_count, draft.causes.size()) / base_rate, kMaxLift) / kMaxLift;
}

// The share of all pairs of a cause and an effect in which the cause came first.
float share_in_order(const PatternDraft& draft) {
  std::vector<double> cause_times;
  for (const Record* cause : draft.causes) cause_times.push_back(cause->created_at);
  std::ranges::sort(cause_times);

  ptrdiff_t in_order = 0;
  for (const Record* effect : draft.effects) {
    in_order += std::ranges::lower_bound(cause_times, effect->created_at) - cause_times.begin();
  }
  return ratio(in_order, draft.causes.size() * draft.effects.size());
}

// Declared links make up for a muddled order.
float temporal_consistency(const PatternDraft& draft, bool trusted) {
  constexpr float kFloorWhenDeclared = 0.6f;
  const bool is_declared = trusted || draft.pattern.explicit_support_count >= 2;
  return std::max(share_in_order(draft), is_declared ? kFloorWhenDeclared : 0.0f);
}

// One minus the relative spread of the effects' strengths.
float outcome_stability(std::span<const Record* const> effects) {
  constexpr float kUnknown = 0.5f;
  float sum = 0;
  for (const Record* effect : effects) sum += effect->strength;
  const float mean = ratio(sum, effects.size());
  if (effects.size() < 2 || mean <= 0) return kUnknown;

  float squares = 0;
  for (const Record* effect : effects) squares += (effect->strength - mean) * (effect->strength - mean);
  return clamp_unit(1.0f - std::sqrt(ratio(squares, effects.size())) / mean);
}

float causal_strength(const CausalPattern& pattern, bool trusted) {
  if (pattern.support_count == 1 && !trusted) return 0.3f * pattern.transition_lift;

  constexpr float kLogOfFullSupport = 4.3923173f;  // Twenty edges earn the whole term.
  const float support = std::min(std::log2(static_cast<float>(pattern.support_count + 1)) / kLogOfFullSupport, 1.0f);
  return 0.35f * pattern.transition_lift + 0.30f * pattern.temporal_consistency + 0.20f * pattern.outcome_stability +
         0.15f * support;
}

// Equal for records that say the same thing: by their tags, or by their text when they have none.
std::string signature_of(const Record& record) {
  if (record.tags.empty()) return record.semantic_type + ':' + ascii_lower(record.content);
  Strings tags;
  for (const std::string& tag : record.tags) tags.push_back(ascii_lower(tag));
  sort_unique(tags);
  return join(tags, "|");
}

}  // namespace

PatternMeasurer::PatternMeasurer(const RecordSnapshot& snapshot, CausalEvidenceMode mode) : mode_(mode) {
  for (const Record& record : snapshot.records()) ++namespace_sizes_[record.namespace_name];
}

void PatternMeasurer::measure(PatternDraft& draft) {
  CausalPattern& pattern = draft.pattern;
  const OutcomeSignals signals = outcomes_.count(draft.effects);
  pattern.positive_effect_signals = signals.positive;
  pattern.negative_effect_signals = signals.negative;
  pattern.effect_record_signature_variants = count_signatures(draft.effects);

  const bool trusted = is_trusted(pattern, mode_);
  pattern.transition_lift = transition_lift(draft, namespace_sizes_.at(pattern.namespace_name));
  pattern.temporal_consistency = temporal_consistency(draft, trusted);
  pattern.outcome_stability = outcome_stability(draft.effects);
  pattern.causal_strength = causal_strength(pattern, trusted);
}

uint64_t PatternMeasurer::count_signatures(std::span<const Record* const> effects) {
  // All are added before any is viewed, since an insertion may move the others.
  for (const Record* effect : effects) {
    if (!signatures_.contains(effect)) signatures_.emplace(effect, signature_of(*effect));
  }
  std::vector<std::string_view> distinct;
  for (const Record* effect : effects) distinct.push_back(signatures_.at(effect));
  sort_unique(distinct);
  return distinct.size();
}

}  // namespace vesk
