#pragma once

#include <span>
#include <vector>

#include "belief/belief.h"
#include "causal/causal_engine.h"
#include "causal/edges.h"

namespace vesk {

// A pattern with its ids and counts, before it is measured and judged.
struct PatternDraft {
  CausalPattern pattern;
  std::vector<const Record*> causes;  // The records that the pattern names, in the same order.
  std::vector<const Record*> effects;
};

// Merges the edges that run between the same two sides. An edge within one side is dropped.
std::vector<PatternDraft> aggregate_edges(std::span<const CausalEdge> edges, const BeliefEngine& beliefs);

}  // namespace vesk
