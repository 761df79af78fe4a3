#pragma once

#include <vector>

#include "engine/engine_state.h"
#include "recall/search.h"

namespace vesk {

// Copies of the records that pass the filter, the most important first. Every call counts as a search, also one from
// inside the engine. The caller holds no lock.
std::vector<Record> search_records(const EngineState& engine, const SearchFilter& filter);

}  // namespace vesk
