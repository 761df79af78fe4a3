#pragma once

#include "engine/engine_state.h"
#include "maintenance/report.h"

namespace vesk {

// One maintenance cycle, in the caller's thread. Cycles of one engine take turns.
//
// It throws when the record log cannot be written or flushed; the phases that had finished then stand. A failed write
// of a file that the next cycle writes again is passed over.
MaintenanceReport run_maintenance(EngineState& engine);

}  // namespace vesk
