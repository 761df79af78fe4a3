#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "table/record_snapshot.h"

// The concept layer: its file, its phase of the maintenance cycle, and the surface that callers see of it.
namespace vesk {

StartupValidationEvent load_concept_store(EngineState& engine);

// Rebuilds the concepts from the beliefs and saves them; a failed save is not reported. The caller holds the cycle's
// mutex and no other lock.
ConceptPhaseReport run_concept_phase(EngineState& engine, const RecordSnapshot& snapshot);

// While the surface is off, these give nothing and count nothing. They take only leaf locks.
std::vector<SurfacedConcept> get_surfaced_concepts(EngineState& engine, std::optional<uint64_t> limit);
std::vector<SurfacedConcept> get_surfaced_concepts_for_namespace(EngineState& engine, std::string_view namespace_name,
                                                                 std::optional<uint64_t> limit);
std::vector<ConceptAnnotation> concepts_for_record(EngineState& engine, std::string_view record_id);

// What the surface holds, and how it was used since the last call.
ConceptSurfaceTelemetry take_concept_surface_telemetry(EngineState& engine);

}  // namespace vesk
