#include "causal/gates.h"

#include "base/number.h"

namespace vesk {
namespace {

// Mere successions, all with the same good outcome, from a cause of which nobody declared any effect.
bool is_uniformly_good_cluster(const CausalPattern& pattern) {
  return pattern.temporal_support_count >= 2 && pattern.explicit_support_count == 0 &&
         pattern.explicit_support_total_for_cause == 0 && pattern.counterevidence == 0 &&
         pattern.effect_record_signature_variants <= 1 && pattern.positive_effect_signals >= 1 &&
         pattern.negative_effect_signals == 0;
}

bool is_repeated(const CausalPattern& pattern, CausalEvidenceMode mode) {
  return pattern.explicit_support_count >= 2 || pattern.unique_temporal_windows >= 2 ||
         (mode == CausalEvidenceMode::TemporalClusterRecovery && is_uniformly_good_cluster(pattern));
}

bool has_varied_effects(const CausalPattern& pattern) {
  return pattern.explicit_support_count >= 2 && pattern.effect_record_signature_variants >= 2;
}

bool has_one_main_effect(const CausalPattern& pattern) {
  if (pattern.explicit_effect_variants_for_cause <= 1) return !has_varied_effects(pattern);

  constexpr float kDominantShare = 0.7f;
  const uint64_t total = pattern.explicit_support_total_for_cause;
  if (total > 0 && ratio(pattern.explicit_support_count, total) <= kDominantShare) return false;
  return !has_mixed_outcomes(pattern, pattern.positive_effect_signals, pattern.negative_effect_signals);
}

}  // namespace

bool is_trusted(const CausalPattern& pattern, CausalEvidenceMode mode) {
  return mode == CausalEvidenceMode::ExplicitTrusted && pattern.explicit_support_count >= 1;
}

bool is_outweighed(uint64_t support, uint64_t counterevidence) {
  return ratio(counterevidence, saturating_add(support, counterevidence)) > 0.5f;
}

bool has_mixed_outcomes(const CausalPattern& pattern, uint64_t positive_signals, uint64_t negative_signals) {
  return has_varied_effects(pattern) && positive_signals >= 2 && negative_signals >= 2;
}

GateResults evaluate_gates(const CausalPattern& pattern, CausalEvidenceMode mode) {
  const bool outweighed = is_outweighed(pattern.support_count, pattern.counterevidence);
  if (is_trusted(pattern, mode)) {
    const bool leans_one_way = pattern.positive_effect_signals == 0 || pattern.negative_effect_signals == 0;
    return {.support = true, .repeated_window = true, .counterfactual = !outweighed && leans_one_way};
  }
  return {.support = pattern.support_count >= 2,
          .repeated_window = is_repeated(pattern, mode),
          .counterfactual = !outweighed && has_one_main_effect(pattern)};
}

}  // namespace vesk
