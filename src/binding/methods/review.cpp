#include "binding/subjects.h"
#include "engine/corrections.h"

namespace vesk::binding {

Methods review_methods() {
  return {
      method<&get_correction_log>("get_correction_log"),
      method<&get_correction_log_for_target>("get_correction_log_for_target", {"target_kind", "target_id"}),
      method<&get_recently_corrected_beliefs>("get_recently_corrected_beliefs", {"limit"}),
  };
}

}  // namespace vesk::binding
