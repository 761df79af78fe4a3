#include "engine/layer_views.h"

namespace vesk {

void keep_layer_views_current(EngineState& engine) {
  engine.concepts.watch(
      [&engine](const ConceptEngine& concepts) { engine.concept_surface.set(ConceptSurface(concepts)); });
}

}  // namespace vesk
