#pragma once

#include "belief/belief.h"
#include "causal/causal_engine.h"
#include "causal/phase_report.h"
#include "table/record_snapshot.h"

namespace vesk {

// Rebuilds the layer's patterns from the records; only those that a caller invalidated carry over. It skips the work
// while the corpus fingerprint is unchanged, so new beliefs or a new mode take effect when the records next change.
CausalPhaseReport discover_causal_patterns(CausalEngine& layer, const BeliefEngine& beliefs,
                                           const RecordSnapshot& snapshot);

}  // namespace vesk
