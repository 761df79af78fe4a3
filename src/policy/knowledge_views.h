#pragma once

namespace vesk {

class RecordTable;
struct BeliefEngine;
struct ConceptEngine;
struct CausalEngine;
struct PolicyEngine;

// The records and the four knowledge layers as one reader sees them. Whoever makes one holds the read lock of each,
// taken in the one order (records, beliefs, concepts, causal patterns, policy hints), for as long as it is used.
struct KnowledgeViews {
  const RecordTable& records;
  const BeliefEngine& beliefs;
  const ConceptEngine& concepts;
  const CausalEngine& causal;
  const PolicyEngine& policies;
};

}  // namespace vesk
