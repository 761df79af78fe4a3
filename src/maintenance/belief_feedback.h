#pragma once

#include "belief/belief.h"
#include "causal/causal_engine.h"
#include "maintenance/feedback_audit.h"
#include "policy/policy_engine.h"

namespace vesk {

// Lets every live hint and every pattern that is not invalidated push the confidence and volatility of the beliefs it
// rests on, within a bound per belief and cycle. `now` becomes the `last_updated` of each belief that changed.
FeedbackAuditReport feed_back_to_beliefs(BeliefEngine& beliefs, const CausalEngine& causal,
                                         const PolicyEngine& policies, double now);

}  // namespace vesk
