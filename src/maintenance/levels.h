#pragma once

#include "maintenance/phase_reports.h"
#include "record/taxonomy.h"
#include "table/record_table.h"

// How records move between levels.
namespace vesk {

// Whether the record is used and strong enough for the next level, and there is one.
bool is_ready_for_promotion(const Record& record);

// Takes the records that have not earned Identity down to Domain, in memory only.
void fix_levels(RecordTable& table, const TagTaxonomy& taxonomy);

// The cycle's reflection: deletes faded records, and promotes with caution and in memory only. Nothing leaves Working,
// and Identity has to be earned.
ReflectReport reflect_cautiously(RecordTable& table);

// The reflection that a caller asks for: deletes faded records, and promotes once for use and once for being a hub,
// all in one logged step.
ReflectReport reflect_freely(RecordTable& table);

}  // namespace vesk
