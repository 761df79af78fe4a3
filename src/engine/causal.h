#pragma once

#include <string_view>

#include "causal/phase_report.h"
#include "engine/engine_state.h"

// The operations on the causal patterns.
namespace vesk {

class RecordSnapshot;

StartupValidationEvent load_causal_store(EngineState& engine);

// Rebuilds the patterns and tries to save them. It only reads the beliefs, so the concept phase may run beside it.
// The caller holds no layer's lock.
CausalPhaseReport run_causal_phase(EngineState& engine, const RecordSnapshot& snapshot);

// The mode reaches the file with the layer's next save.
void set_causal_evidence_mode(EngineState& engine, std::string_view mode);

// Takes a pattern out of play for good, and returns whether there is one with this id. When the layer cannot be saved
// it throws, and nothing has changed.
bool invalidate_pattern(EngineState& engine, std::string_view id, std::string_view reason);
// These do the same, and differ only in the reason that they give.
bool invalidate_causal_pattern(EngineState& engine, std::string_view id);
bool retract_causal_pattern(EngineState& engine, std::string_view id);
bool retract_causal_pattern_with_reason(EngineState& engine, std::string_view id, std::string_view reason);

}  // namespace vesk
