#pragma once

#include <cstdint>

#include "maintenance/config.h"
#include "table/record_table.h"

namespace vesk {

// Applies the rules for old records and then those for completed items, and returns how many records left. Salient
// records, refutations and those with a protected tag are spared.
//
// A record's age is a text in its metadata. One that is too old is deleted. One without such a text only leaves
// memory and is back at the next open, since nobody knows its age.
uint64_t archive_old_records(RecordTable& table, const MaintenanceConfig& config, const StringSet& protected_tags);

}  // namespace vesk
