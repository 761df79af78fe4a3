#pragma once

#include "belief/belief.h"
#include "consequence/unit.h"

namespace vesk {

// The ids of the beliefs that a unit's links reach, directly or through one of their records, and whose world verdict
// must become `verdict`; each once. A refutation holds against anything, and a confirmation only settles a debt.
Strings beliefs_to_move(const BeliefEngine& layer, const ConsequenceUnit& unit, WorldVerdict verdict);

}  // namespace vesk
