#pragma once

#include "engine/engine_state.h"

namespace vesk {

// From now on, whoever writes to a knowledge layer renews what recalls read of it, merely by letting go of its lock.
// So a recall neither walks a layer nor waits for one to be rebuilt, and no writer has anything to remember.
void keep_layer_views_current(EngineState& engine);

}  // namespace vesk
