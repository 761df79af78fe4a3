#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_state.h"

// Sharing what one memory knows about a query with another memory.
namespace vesk {

// The hits of a structured recall, as a context fragment.
std::string export_context(EngineState& engine, std::string_view query, std::optional<uint64_t> top_k,
                           std::optional<std::string> namespace_name);

// Stores a fragment's records in the default namespace at half strength, and returns how many it held. One that
// merges into a record of this memory leaves that record its strength. When one is refused, those before it stay.
uint64_t import_context(EngineState& engine, std::string_view fragment_json);

}  // namespace vesk
