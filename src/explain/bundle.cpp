#include "explain/bundle.h"

#include "explain/corrections.h"

namespace vesk {
namespace {

template <class Reference>
Strings ids_of(const std::vector<Reference>& references) {
  Strings ids;
  for (const Reference& reference : references) ids.push_back(reference.id);
  return ids;
}

}  // namespace

void add_corrections(ExplainabilityBundle& bundle, const std::vector<CorrectionEntry>& corrections) {
  const ExplanationItem& item = bundle.explanation;
  bundle.record_corrections = corrections_for_target(corrections, "record", bundle.record_id);
  if (item.belief) bundle.belief_corrections = corrections_for_target(corrections, "belief", item.belief->id);
  bundle.causal_corrections = corrections_for_targets(corrections, "causal_pattern", ids_of(item.causal_patterns));
  bundle.policy_corrections = corrections_for_targets(corrections, "policy_hint", ids_of(item.policy_hints));
}

}  // namespace vesk
