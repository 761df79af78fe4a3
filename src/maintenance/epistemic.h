#pragma once

#include "maintenance/phase_reports.h"
#include "table/record_table.h"

namespace vesk {

// Counts, for every live record, the neighbours that support it and those that conflict with it, and moves its
// volatility towards the size of the change, all in memory. A neighbour is a live record of the same namespace that
// it links to or shares a tag with.
EpistemicPhaseReport update_epistemic_state(RecordTable& table);

}  // namespace vesk
