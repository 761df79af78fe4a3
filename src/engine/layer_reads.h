#pragma once

#include "engine/engine_state.h"
#include "explain/answer_support.h"

namespace vesk {

// Read access to the records and the four knowledge layers together, taken in the engine's lock order and let go in
// the reverse. An operation takes it once and hands its views down: taking one of these locks again under it could
// wait behind a writer that waits for this reader.
class LayerReads {
 public:
  explicit LayerReads(const EngineState& engine)
      : records_(engine.records.read()),
        beliefs_(engine.beliefs.read()),
        concepts_(engine.concepts.read()),
        causal_(engine.causal.read()),
        policies_(engine.policies.read()) {}

  const RecordTable& records() const { return *records_; }
  KnowledgeLayers layers() const { return {*beliefs_, *concepts_, *causal_, *policies_}; }

 private:
  // Members are built in this order and destroyed in the reverse.
  ReadGuard<RecordTable> records_;
  ReadGuard<BeliefEngine> beliefs_;
  ReadGuard<ConceptEngine> concepts_;
  ReadGuard<CausalEngine> causal_;
  ReadGuard<PolicyEngine> policies_;
};

}  // namespace vesk
