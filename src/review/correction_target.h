#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "belief/belief.h"
#include "causal/causal_engine.h"
#include "policy/knowledge_views.h"
#include "policy/policy_engine.h"
#include "record/record.h"
#include "storage/audit_log.h"

// What a correction names, and so the namespace in which it counts.
namespace vesk {

// A correction's target as a key: its kind, then its id. Both point into the entries that the key was made from.
using TargetKey = std::pair<std::string_view, std::string_view>;

// Nothing, or the thing named. Each pointer lasts as long as the caller's guard of its layer.
using CorrectionTarget =
    std::variant<std::monostate, const Belief*, const CausalPattern*, const PolicyHint*, const Record*>;

// The belief, causal pattern, policy hint or live record that a correction of the kind "belief", "causal_pattern",
// "policy_hint" or "record" names. Any other kind ("experience" among them), or an id that names nothing now, gives
// nothing.
CorrectionTarget resolve_correction_target(const KnowledgeViews& views, std::string_view target_kind,
                                           std::string_view target_id);

// The namespace in which a correction counts: that of the thing it names (for a belief, its key's text before the
// first ":"). Only when it names nothing does the id itself decide: its text before the first ":", or "default"
// when that is empty. An id holds no namespace of its own, so this order matters.
std::string correction_namespace(const KnowledgeViews& views, std::string_view target_kind, std::string_view target_id);
inline std::string correction_namespace(const KnowledgeViews& views, const CorrectionEntry& entry) {
  return correction_namespace(views, entry.target_kind, entry.target_id);
}

}  // namespace vesk
