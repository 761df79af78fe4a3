#pragma once

#include <optional>
#include <string>

#include "engine/engine_state.h"
#include "identity/persona.h"

// The agent's persona and its user's profile. Each is the most important Identity record with its tag in the default
// namespace. A write creates that record or rewrites it in place, and gives its id. Every call counts as a search.
namespace vesk {

std::string set_persona(EngineState& engine, const AgentPersona& persona);
std::optional<AgentPersona> get_persona(const EngineState& engine);

// Merges the facts into those that are known.
std::string store_user_profile(EngineState& engine, const StringMap& facts);
std::optional<StringMap> get_user_profile(const EngineState& engine);

}  // namespace vesk
