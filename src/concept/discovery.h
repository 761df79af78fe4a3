#pragma once

#include "belief/belief.h"
#include "concept/concept_engine.h"
#include "concept/reports.h"
#include "table/record_snapshot.h"

namespace vesk {

// Replaces all the layer's concepts by those that the settled beliefs now give. Its modes stay.
ConceptPhaseReport discover_concepts(ConceptEngine& layer, const BeliefEngine& beliefs, const RecordSnapshot& snapshot);

}  // namespace vesk
