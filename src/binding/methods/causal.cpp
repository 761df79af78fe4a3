#include "engine/causal.h"

#include "binding/subjects.h"

namespace vesk::binding {

Methods causal_methods() {
  return {
      method<&retract_causal_pattern>("retract_causal_pattern", {"pattern_id"}),
      method<&retract_causal_pattern_with_reason>("retract_causal_pattern_with_reason", {"pattern_id", "reason"}),
      method<&invalidate_causal_pattern>("invalidate_causal_pattern", {"pattern_id"}),
      method<&invalidate_pattern>("invalidate_causal_pattern_with_reason", {"pattern_id", "reason"}),
      method<&set_causal_evidence_mode>("set_causal_evidence_mode", {"mode"}, Gil::Hold,
                                        R"(Set causal evidence gating mode (Python binding).
mode: "strict" | "temporal_cluster_recovery" | "explicit_trusted"

"explicit_trusted" — recommended when causality is user-declared via
link_records(). A single explicit link suffices for the repeated-evidence
gate; the effect-variants gate is bypassed for consistent-polarity outcomes.)"),
  };
}

}  // namespace vesk::binding
