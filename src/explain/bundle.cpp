#include "explain/bundle.h"

#include "review/correction_log.h"

namespace vesk {
namespace {

// The entries of each referenced target in turn; a target referenced twice is looked up once.
template <class Reference>
std::vector<CorrectionEntry> corrections_of_targets(const std::vector<CorrectionEntry>& corrections,
                                                    std::string_view target_kind,
                                                    const std::vector<Reference>& references) {
  std::vector<CorrectionEntry> taken;
  StringSet seen;
  for (const Reference& reference : references) {
    if (seen.insert(reference.id).second) {
      append_all(taken, corrections_of_target(corrections, target_kind, reference.id));
    }
  }
  return taken;
}

}  // namespace

void add_corrections(ExplainabilityBundle& bundle, const std::vector<CorrectionEntry>& corrections) {
  const ExplanationItem& item = bundle.explanation;
  bundle.record_corrections = corrections_of_target(corrections, "record", bundle.record_id);
  if (item.belief) bundle.belief_corrections = corrections_of_target(corrections, "belief", item.belief->id);
  bundle.causal_corrections = corrections_of_targets(corrections, "causal_pattern", item.causal_patterns);
  bundle.policy_corrections = corrections_of_targets(corrections, "policy_hint", item.policy_hints);
}

}  // namespace vesk
