#include "engine/statistics.h"

#include "binding/subjects.h"

namespace vesk::binding {

Methods statistics_methods() {
  return {
      method<&count_records>("count", {"level"}),
      method<&stats>("stats"),
      method<&tier_stats>("tier_stats"),
      method<&list_namespaces>("list_namespaces"),
      method<&namespace_stats>("namespace_stats"),
      method<&record_history>("history", {"record_id"}, Gil::Release,
                              "Return access/strength timeline snapshot for a single record."),
      method<&get_salience_summary>("get_salience_summary"),
      method<&get_high_salience_records>("get_high_salience_records", {"min_salience", "limit"}),
      method<&promotion_candidates>("promotion_candidates", {"min_activations", "min_strength"}),
  };
}

}  // namespace vesk::binding
