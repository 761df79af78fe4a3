#pragma once

#include "belief/belief.h"
#include "causal/causal_engine.h"
#include "concept/concept_engine.h"
#include "policy/phase_report.h"
#include "policy/policy_engine.h"
#include "table/record_snapshot.h"

namespace vesk {

// Replaces all the layer's hints by those that the strong patterns give now. Nothing carries over, so a retracted hint
// returns for as long as its pattern qualifies.
PolicyPhaseReport generate_policy_hints(PolicyEngine& layer, const CausalEngine& causal, const ConceptEngine& concepts,
                                        const BeliefEngine& beliefs, const RecordSnapshot& snapshot);

}  // namespace vesk
