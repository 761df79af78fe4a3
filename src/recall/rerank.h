#pragma once

#include <cstdint>
#include <string>

#include "base/hash_map.h"
#include "belief/belief.h"
#include "causal/causal_engine.h"
#include "concept/concept_engine.h"
#include "policy/policy_engine.h"
#include "recall/hit.h"
#include "recall/rerank_modes.h"

// The knowledge layers' last, small say in the ranking of a short recall.
namespace vesk {

// How much a layer raises or lowers the score of each record that it knows. A record it does not know keeps its score.
using RerankFactors = HashMap<std::string, float>;

// The factors of the stable concepts, and of the candidates that are abstract enough; the largest wins.
RerankFactors concept_factors(const ConceptEngine& layer);
// The factors of the stable patterns' effects and causes; the largest wins.
RerankFactors causal_factors(const CausalEngine& layer);
// The factors of the hints' supporting records. The hints are visited by id, and the furthest from 1.0 so far wins.
RerankFactors policy_factors(const PolicyEngine& layer);

// What reranking reads. The caller holds the beliefs' read lock for as long as it uses this.
struct RerankContext {
  const BeliefEngine& beliefs;
  const RerankFactors& concepts;
  const RerankFactors& causal;
  const RerankFactors& policies;
  RerankModes modes;
};

// Lets the beliefs, concepts, causal patterns and policy hints nudge the scores of a recall's hits, in that order,
// each within a small band of its own and by at most two ranks, when the recall asked for at most 20 hits and got at
// least four. Changes scores and order, never the set of hits.
void rerank_hits(RecallHits& hits, uint64_t top_k, const RerankContext& context);

}  // namespace vesk
