#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"

// A new version of a fact is a new record. It names the old one as its cause, and the old one names it in its metadata.
namespace vesk {

// Stores the new version, and halves and marks the old one, in one step. What is not given is taken from the old
// record. Returns the new id.
std::string supersede(EngineState& engine, std::string_view old_id, std::string new_content, std::optional<Level> level,
                      std::optional<Strings> tags, std::optional<std::string> namespace_name);

std::optional<std::string> superseded_by(const EngineState& engine, std::string_view id);

// Oldest first.
std::vector<Record> version_chain(const EngineState& engine, std::string_view id);

}  // namespace vesk
