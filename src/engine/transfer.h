#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "storage/labelled_snapshots.h"

// The whole set of records, out of the memory and into it. Everything here is plain text, also under a password.
namespace vesk {

std::string export_json(const EngineState& engine);
// Adds or replaces the records as they are, all of them or none. Returns how many the text held.
uint64_t import_json(EngineState& engine, std::string_view text);

// Returns the path of the file.
std::string take_snapshot(EngineState& engine, std::string_view label);
// Returns how many records the snapshot held.
uint64_t rollback(EngineState& engine, std::string_view label);
SnapshotDiff diff_snapshots(const EngineState& engine, std::string_view label_a, std::string_view label_b);
Strings list_snapshots(const EngineState& engine);

}  // namespace vesk
