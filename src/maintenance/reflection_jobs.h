#pragma once

#include <string_view>

#include "belief/belief.h"
#include "maintenance/report.h"
#include "table/record_table.h"

namespace vesk {

// Sums up what needs attention after a cycle: overdue tasks, open contradictions and a tense trend. The report has its
// timestamp, its hot spots and its trend summary.
ReflectionSummary run_reflection_jobs(const RecordTable& table, const BeliefEngine& beliefs, std::string_view task_tag,
                                      const MaintenanceReport& cycle);

}  // namespace vesk
