#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_state.h"

namespace vesk {

// Opens a memory directory, creating it when needed. Every failure is of the kind ErrorKind::Os.
std::unique_ptr<EngineState> open_engine(std::string_view path, std::optional<std::string_view> password = {});

// Forces everything that was acknowledged to the device.
void flush_stores(EngineState& engine);

// Flushes, closes the files and gives the directory up. Reading goes on working; writing raises. After a failure it
// can be tried again, and after a success it does nothing.
void close_and_persist_indexes(EngineState& engine);

// Closes the engine if that is still to do, and destroys it. Never throws an Error.
void drop_engine(std::unique_ptr<EngineState> engine);

std::string describe_engine(const EngineState& engine);

}  // namespace vesk
