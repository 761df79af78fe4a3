#pragma once

#include <cstddef>
#include <vector>

#include "concept/concept_engine.h"
#include "concept/seeds.h"

// Groups the seeds of one partition. Every pair is compared, so keep partitions small.
namespace vesk {

using Seeds = std::vector<const Seed*>;

struct SeedPair {
  size_t first;  // Positions among the seeds; `first` is the smaller.
  size_t second;
  float similarity;
};

// Every pair in which both seeds have what the mode compares, in the order of their positions. The seeds must be
// prepared for comparison.
std::vector<SeedPair> compare_seeds(const Seeds& seeds, SimilarityMode mode);

bool is_similar(const SeedPair& pair, SimilarityMode mode);

// Joins the similar pairs whose tags allow it. A cluster is a connected group, so two of its members need not be
// alike. Every seed is in exactly one, perhaps alone, and members keep their order. Only the layer's modes are read.
std::vector<Seeds> cluster_partitions(const Seeds& seeds, const std::vector<SeedPair>& pairs,
                                      const ConceptEngine& layer);

}  // namespace vesk
