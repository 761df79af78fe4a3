#pragma once

#include <string>
#include <vector>

#include "belief/belief.h"
#include "belief/coarse_keys.h"

namespace vesk {

// The sides of a claim that have records, scored: the supporting one first, then the conflicting one. The same belief
// and the same records always give the same id.
std::vector<Hypothesis> build_hypotheses(const std::string& belief_id, const RecordGroup& claim, double now);

// Decides the winner among the belief's one or two new hypotheses, and takes over their numbers.
void resolve_belief(Belief& belief, const std::vector<Hypothesis>& hypotheses, double now);

}  // namespace vesk
