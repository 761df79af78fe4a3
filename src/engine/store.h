#pragma once

#include <functional>
#include <string>

#include "engine/engine_state.h"
#include "record/draft.h"
#include "table/record_edits.h"

namespace vesk {

struct StoreResult {
  std::string id;
  Level level;
  bool merged;  // The text went into a near-duplicate, and the id is that record's.
};

// Changes that must be written in the same step as a new record, or not at all. It runs under the table's write lock,
// when the record has its id and its links, and may throw to call the store off. A merge does not run it.
using StoreAmendment = std::function<void(Record& stored, RecordEdits& edits)>;

// The one path by which new content enters the memory. The caller holds no lock.
StoreResult store_with_channel(EngineState& engine, const StoreRequest& request, const StoreAmendment& amend = {});

// For a record of which there must be only one. Gives nothing, and stores nothing, when `exists` holds at the moment of
// the write. The request must have de-duplication off.
std::optional<std::string> store_unless(EngineState& engine, const StoreRequest& request,
                                        const std::function<bool(const RecordTable&)>& exists);

// Stores a text, at Identity when it is pinned, and says what became of it.
std::string process_text(EngineState& engine, std::string text, std::optional<bool> pin);

// Each stores the text that stands for a media file and returns the id. The file itself is never opened.
std::string store_image(EngineState& engine, std::string path, std::string description, std::optional<Level> level,
                        std::optional<Strings> tags, std::optional<std::string> namespace_name);
std::string store_audio_transcript(EngineState& engine, std::string transcript, std::string source_path,
                                   std::optional<Level> level, std::optional<Strings> tags,
                                   std::optional<std::string> namespace_name);

}  // namespace vesk
