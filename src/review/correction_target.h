#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "belief/belief.h"
#include "causal/causal_engine.h"
#include "policy/policy_engine.h"
#include "record/record.h"
#include "storage/audit_log.h"

// What a correction names, and so the namespace in which it counts.
namespace vesk {

class RecordTable;

// The layers in which a correction's target is looked up. Each reference points into a layer whose read guard the
// caller holds for as long as this lives; take the guards once, in the engine's order (records, beliefs, concepts,
// causal patterns, policy hints), and hand them down.
struct CorrectionTargetLayers {
  const RecordTable& records;
  const BeliefEngine& beliefs;
  const CausalEngine& causal;
  const PolicyEngine& policies;
};

// Nothing, or the thing named. Each pointer lasts as long as the caller's guard of its layer.
using CorrectionTarget =
    std::variant<std::monostate, const Belief*, const CausalPattern*, const PolicyHint*, const Record*>;

// The belief, causal pattern, policy hint or live record that a correction of the kind "belief", "causal_pattern",
// "policy_hint" or "record" names. Any other kind ("experience" among them), or an id that names nothing now, gives
// nothing.
CorrectionTarget resolve_correction_target(const CorrectionTargetLayers& layers, std::string_view target_kind,
                                           std::string_view target_id);

// The namespace in which a correction counts: that of the thing it names (for a belief, its key's text before the
// first ":"). Only when it names nothing does the id itself decide: its text before the first ":", or "default"
// when that is empty. An id holds no namespace of its own, so this order matters.
std::string correction_namespace(const CorrectionTargetLayers& layers, std::string_view target_kind,
                                 std::string_view target_id);
inline std::string correction_namespace(const CorrectionTargetLayers& layers, const CorrectionEntry& entry) {
  return correction_namespace(layers, entry.target_kind, entry.target_id);
}

}  // namespace vesk
