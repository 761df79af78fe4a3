#include "engine/layer_views.h"

namespace vesk {

void keep_layer_views_current(EngineState& engine) {
  engine.concepts.watch([&engine](const ConceptEngine& concepts) {
    engine.concept_surface.set(ConceptSurface(concepts));
    engine.concept_factors.set(std::make_shared<const RerankFactors>(concept_factors(concepts)));
  });
  engine.causal.watch([&engine](const CausalEngine& causal) {
    engine.causal_factors.set(std::make_shared<const RerankFactors>(causal_factors(causal)));
  });
  engine.policies.watch([&engine](const PolicyEngine& policies) {
    engine.policy_factors.set(std::make_shared<const RerankFactors>(policy_factors(policies)));
  });
}

}  // namespace vesk
