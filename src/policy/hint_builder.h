#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/hash_map.h"
#include "belief/belief.h"
#include "causal/causal_engine.h"
#include "causal/outcomes.h"
#include "concept/concept_engine.h"
#include "policy/policy_engine.h"
#include "table/record_snapshot.h"

namespace vesk {

// Words and scores the hints of one generation. What it is given must outlive it.
class HintBuilder {
 public:
  HintBuilder(const ConceptEngine& concepts, const BeliefEngine& beliefs, const RecordSnapshot& snapshot);

  // The advice that a pattern gives, in state Candidate; nothing when its outcomes contradict each other. An id that
  // names no record or belief is skipped.
  std::optional<PolicyHint> build(const CausalPattern& seed);

 private:
  std::vector<const Record*> find_records(const Strings& ids) const;
  void add_provenance(PolicyHint& hint, const CausalPattern& seed) const;
  std::string action_label(const CausalPattern& seed) const;
  float confidence_of(const PolicyHint& hint) const;

  const BeliefEngine& beliefs_;
  const RecordSnapshot& snapshot_;
  const double now_;
  HashMap<std::string_view, Strings> stable_concepts_by_belief_;
  OutcomeCounter outcomes_{OutcomeVocabulary::Advice};
};

}  // namespace vesk
