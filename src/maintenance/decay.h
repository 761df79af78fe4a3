#pragma once

#include <cstdint>
#include <vector>

#include "table/record_table.h"

namespace vesk {

// The share of its strength that a record keeps through one round of decay.
using DecayFactor = float (*)(const Record&);

// By level, slowed by use and by salience.
float usage_decay_factor(const Record& record);

// By what came of acting on the record, however often it was used. Refutations and Identity records keep all.
float route_state_decay_factor(const Record& record);

// Whether the record is strong enough to count for maintenance. One that never fades may be there and not be live.
bool is_live(const Record& record);

// Whether a record of this strength has faded away. An Identity record never does, nor does a refutation.
bool has_faded(const Record& record, float strength);

// The records that one round would leave faded.
std::vector<Slot> slots_about_to_fade(const RecordTable& table, DecayFactor factor);

// One round: deletes the records that fade, and weakens the others and their links in memory. Returns how many it
// deleted. When the deletions cannot be logged, nothing changes.
uint64_t decay_records(RecordTable& table, DecayFactor factor);

// One round that leaves links alone and demotes the records that fade, after logging their last strength. Returns how
// many those are. When that cannot be logged, nothing changes.
uint64_t decay_and_demote(RecordTable& table, DecayFactor factor);

}  // namespace vesk
