#pragma once

#include "belief/belief.h"
#include "belief/claims.h"
#include "belief/phase_report.h"

namespace vesk {

// The last step of belief discovery. Every claim of two records or more gets a belief, or has its belief resolved
// anew; a belief whose claim has shrunk to one record stays as it is, and one whose claim is gone is removed.
BeliefPhaseReport update_beliefs(BeliefEngine& layer, ClaimsByGroup groups, double now);

}  // namespace vesk
