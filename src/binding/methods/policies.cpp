#include "engine/policies.h"

#include "binding/subjects.h"

namespace vesk::binding {

Methods policy_methods() {
  return {
      method<&get_surfaced_policy_hints>("get_surfaced_policy_hints", {"limit"}),
      method<&get_surfaced_policy_hints_for_namespace>("get_surfaced_policy_hints_for_namespace",
                                                       {"namespace", "limit"}),
      method<&get_rejected_policy_hints>("get_rejected_policy_hints", {"namespace", "limit"}),
      method<&get_suppressed_policy_hints>("get_suppressed_policy_hints", {"namespace", "limit"}),
      method<&get_policy_pressure_report>("get_policy_pressure_report", {"namespace", "limit"}),
      method<&get_policy_lifecycle_summary>("get_policy_lifecycle_summary", {"action_limit", "domain_limit"}),
      method<&retract_policy_hint>("retract_policy_hint", {"hint_id"}),
      method<&remove_policy_hint>("retract_policy_hint_with_reason", {"hint_id", "reason"}),
  };
}

}  // namespace vesk::binding
