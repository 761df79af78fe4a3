#pragma once

#include <cstdint>
#include <tuple>

#include "engine/engine_state.h"

namespace vesk {

// One round of decay by level, use and salience. Returns how many records there were and how many it deleted.
std::tuple<uint64_t, uint64_t> decay(EngineState& engine);

}  // namespace vesk
