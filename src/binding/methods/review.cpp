#include "engine/review.h"

#include "binding/subjects.h"
#include "engine/corrections.h"

namespace vesk::binding {

Methods review_methods() {
  return {
      method<&get_correction_log>("get_correction_log"),
      method<&correction_log_for_target>("get_correction_log_for_target", {"target_kind", "target_id"}),
      method<&get_recently_corrected_beliefs>("get_recently_corrected_beliefs", {"limit"}),
      method<&get_contradiction_review_queue>("get_contradiction_review_queue", {"namespace", "limit"}),
      method<&get_correction_review_queue>("get_correction_review_queue", {"limit"}),
      method<&get_suggested_corrections>("get_suggested_corrections", {"limit"}),
      method<&scan_suggested_corrections>("get_suggested_corrections_report", {"limit"}),
      method<&get_namespace_governance_status>("get_namespace_governance_status", {"namespace"}),
      method<&get_memory_health_digest>("get_memory_health_digest", {"limit"}),
  };
}

}  // namespace vesk::binding
