#include "engine/beliefs.h"

#include "binding/subjects.h"
#include "engine/feedback.h"

namespace vesk::binding {

Methods belief_methods() {
  return {
      method<&get_high_volatility_beliefs>("get_high_volatility_beliefs", {"min_volatility", "limit"}),
      method<&get_low_stability_beliefs>("get_low_stability_beliefs", {"max_stability", "limit"}),
      method<&contradiction_clusters>("get_contradiction_clusters", {"namespace", "limit"}),
      method<&get_belief_instability_summary>("get_belief_instability_summary"),
      method<&deprecate_belief>("deprecate_belief", {"belief_id"}),
      method<&deprecate_belief_with_reason>("deprecate_belief_with_reason", {"belief_id", "reason"}),
      method<&give_feedback>("feedback", {"record_id", "useful"}),
      method<&feedback_stats>("feedback_stats", {"record_id"}),
  };
}

}  // namespace vesk::binding
