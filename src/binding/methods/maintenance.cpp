#include "binding/subjects.h"
#include "engine/cycle.h"
#include "engine/histories.h"
#include "engine/namespace_digest.h"
#include "engine/phases.h"

namespace vesk::binding {

Methods maintenance_methods() {
  return {
      method<&run_maintenance>("run_maintenance", {}, Gil::Release),
      method<&decay>("decay", {}, Gil::Release),
      method<&decay_by_route_state>("decay_by_route_state", {}, Gil::Release,
                                    "Route-state-stratified decay (demotion, not deletion). Reads each\n"
                                    "record's consequence route-state class instead of its access frequency:\n"
                                    "a refuted scar never field-decays, a never-confirmed candidate decays\n"
                                    "fastest regardless of how often it was accessed, and weak records are\n"
                                    "demoted to cold (trace kept) rather than deleted. Returns (decayed, demoted)."),
      method<&reflect>("reflect", {}, Gil::Release),
      method<&consolidate>("consolidate", {}, Gil::Release),
      method<&insights>("insights", {"phase"}, Gil::Hold,
                        "Run all insight detectors (phase 0 + 1 + 2) and return list of dicts."),
      method<&get_maintenance_trend_history>("get_maintenance_trend_history"),
      method<&get_maintenance_trend_summary>("get_maintenance_trend_summary"),
      method<&get_reflection_summaries>("get_reflection_summaries", {"limit"}),
      method<&get_latest_reflection_digest>("get_latest_reflection_digest"),
      method<&get_reflection_digest>("get_reflection_digest", {"limit"}),
      method<&cross_namespace_digest>("cross_namespace_digest",
                                      {"namespace", "top_concepts_limit", "min_record_count",
                                       "pairwise_similarity_threshold", "include_dimensions", "compact_summary"}),
  };
}

}  // namespace vesk::binding
