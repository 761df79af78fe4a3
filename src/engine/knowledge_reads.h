#pragma once

#include "engine/engine_state.h"
#include "policy/knowledge_views.h"

namespace vesk {

// The read locks of the records and the four knowledge layers, taken together in the engine's one order and let go
// in the reverse. An operation takes them once and hands the views down: taking one of these locks again under them
// could wait behind a writer that is waiting for this reader.
class EngineReadGuards {
 public:
  explicit EngineReadGuards(const EngineState& engine)
      : records_(engine.records.read()),
        beliefs_(engine.beliefs.read()),
        concepts_(engine.concepts.read()),
        causal_(engine.causal.read()),
        policies_(engine.policies.read()) {}

  KnowledgeViews views() const { return {*records_, *beliefs_, *concepts_, *causal_, *policies_}; }

 private:
  // Built in this order, and destroyed in the reverse.
  DeferringGuarded<RecordTable>::Reading records_;
  ReadGuard<BeliefEngine> beliefs_;
  ReadGuard<ConceptEngine> concepts_;
  ReadGuard<CausalEngine> causal_;
  ReadGuard<PolicyEngine> policies_;
};

}  // namespace vesk
