#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "history/reflections.h"
#include "table/record_table.h"

// Active tasks: the records that carry the task tag and have the status "active". Days count from the epoch.
namespace vesk {

// A line for each task that is due by tomorrow: tomorrow's last, and otherwise the most pressing first.
Strings task_reminders(const RecordTable& table, std::string_view task_tag, int64_t today);

// A finding for each task that is due today or earlier. Only a due date with a time of day counts here.
std::vector<ReflectionFinding> overdue_task_findings(const RecordTable& table, std::string_view task_tag,
                                                     int64_t today);

}  // namespace vesk
