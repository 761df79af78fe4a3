#include "engine/concepts.h"

#include "concept/discovery.h"
#include "engine/layer_files.h"

namespace vesk {
namespace {

constexpr StateFile kConceptFile{
    .surface = "concept",
    .name = "concepts.cog",
    .missing_detail = "concept store missing; started with empty concept engine",
    .empty_detail = "concept store file was empty; started with empty concept engine",
    .empty_when = EmptyWhen::NoBytes,
    .absence_is_recovery = false,
};

ConceptSurfaceMode surface_mode(const EngineState& engine) { return engine.rerank_modes.read()->concept_surface; }

std::vector<SurfacedConcept> copy_first(std::span<const SurfacedConcept> shown, std::optional<uint64_t> limit) {
  if (limit && *limit < shown.size()) shown = shown.first(*limit);
  return {shown.begin(), shown.end()};
}

}  // namespace

StartupValidationEvent load_concept_store(EngineState& engine) {
  return load_layer(engine, kConceptFile, engine.concepts, [](const ConceptEngine& layer) {
    return fmt::format("loaded {} concepts", layer.concepts.size());
  });
}

ConceptPhaseReport run_concept_phase(EngineState& engine, const RecordSnapshot& snapshot) {
  // Nothing else writes this layer, so its readers need not wait for the discovery.
  ConceptEngine rebuilt = engine.concepts.copy();
  ConceptPhaseReport report = discover_concepts(rebuilt, *engine.beliefs.read(), snapshot);

  const auto layer = engine.concepts.write();
  *layer = std::move(rebuilt);
  try_save_layer(engine, kConceptFile, *layer);
  return report;
}

std::vector<SurfacedConcept> get_surfaced_concepts(EngineState& engine, std::optional<uint64_t> limit) {
  if (surface_mode(engine) == ConceptSurfaceMode::Off) return {};
  auto shown = copy_first(engine.concept_surface.read()->overall(), limit);
  engine.surface_counters.count_global_call(shown.size());
  return shown;
}

std::vector<SurfacedConcept> get_surfaced_concepts_for_namespace(EngineState& engine, std::string_view namespace_name,
                                                                 std::optional<uint64_t> limit) {
  if (surface_mode(engine) == ConceptSurfaceMode::Off) return {};
  auto shown = copy_first(engine.concept_surface.read()->of_namespace(namespace_name), limit);
  engine.surface_counters.count_namespace_call(shown.size());
  return shown;
}

std::vector<ConceptAnnotation> concepts_for_record(EngineState& engine, std::string_view record_id) {
  if (surface_mode(engine) == ConceptSurfaceMode::Off) return {};
  auto annotations = engine.concept_surface.read()->annotations_of(record_id);
  engine.surface_counters.count_record_call(annotations.size());
  return annotations;
}

ConceptSurfaceTelemetry take_concept_surface_telemetry(EngineState& engine) {
  const ConceptSurfaceMode mode = surface_mode(engine);
  ConceptSurfaceTelemetry telemetry = engine.surface_counters.take();
  telemetry.mode = variant_name(mode);
  if (mode == ConceptSurfaceMode::Off) return telemetry;

  const auto surface = engine.concept_surface.read();
  StringSet namespaces;
  for (const SurfacedConcept& shown : surface->overall()) namespaces.insert(shown.namespace_name);
  telemetry.surfaced_concepts_available = surface->overall().size();
  telemetry.surfaced_namespaces = namespaces.size();
  return telemetry;
}

}  // namespace vesk
