#pragma once

#include <string_view>
#include <vector>

#include "belief/belief.h"
#include "concept/concept_engine.h"
#include "index/sdr.h"
#include "table/record_snapshot.h"

// A seed is a belief that is settled enough to become part of a concept.
namespace vesk {

// A belief's key reads "namespace:tag,tag:semantic_type#claim". Some grouping modes leave the tags out.
struct BeliefKeyParts {
  std::string_view namespace_name;
  std::string_view tags;
  std::string_view semantic_type;
};

BeliefKeyParts split_belief_key(std::string_view key);

// In the order of their keys, which unlike that of their ids is the same for the same memories.
std::vector<const Belief*> select_seeds(const BeliefEngine& beliefs, SeedMode mode);

// A seed with the evidence behind it. It points into the belief layer and the snapshot. Every list is sorted and
// distinct.
struct Seed {
  const Belief* belief = nullptr;
  BeliefKeyParts key;
  Strings record_ids;
  std::vector<const Record*> records;  // Those that still exist, by id.
  SdrBits centroid;                    // The union of their bits.

  // Left empty by build_seed_evidence, since most seeds of a large memory are counted but never compared.
  std::vector<std::string_view> record_tags;
  Strings features;
};

Seed build_seed_evidence(const Belief& belief, const BeliefEngine& beliefs, const RecordSnapshot& snapshot);
// Fills in the rest; the features only in the mode that compares them.
void prepare_for_comparison(Seed& seed, SimilarityMode mode);

// Whether the seed has, or once prepared will have, any of what this mode compares.
bool is_comparable(const Seed& seed, SimilarityMode mode);

}  // namespace vesk
