#include "causal/edge_kind.h"

#include "base/text.h"
#include "causal/gates.h"

namespace vesk {

std::string classify_causal_edge(uint64_t support_count, uint64_t counterevidence, float transition_lift,
                                 uint64_t positive_effect_signals, uint64_t negative_effect_signals) {
  const auto name = [](CausalEdgeKind kind) { return lower_variant_name(kind); };
  if (is_outweighed(support_count, counterevidence)) return name(CausalEdgeKind::Precedes);
  if (negative_effect_signals > positive_effect_signals) return name(CausalEdgeKind::Refutes);
  return name(transition_lift > 1.0f ? CausalEdgeKind::Causes : CausalEdgeKind::Enables);
}

}  // namespace vesk
