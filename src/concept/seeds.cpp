#include "concept/seeds.h"

#include <algorithm>

#include "base/hash_map.h"
#include "base/text.h"
#include "concept/terms.h"

namespace vesk {
namespace {

bool is_seed(const Belief& belief, SeedMode mode) {
  const float min_stability = mode == SeedMode::Standard ? 2.0f : 1.0f;
  const float min_confidence = mode == SeedMode::Relaxed ? 0.4f : 0.55f;
  return belief.has_clear_winner() && belief.stability >= min_stability && belief.confidence >= min_confidence;
}

Strings features_of(const std::vector<const Record*>& records) {
  HashSet<std::string> distinct;
  for (const Record* record : records) {
    for (std::string& feature : tokenize_terms(*record)) distinct.insert(std::move(feature));
  }
  Strings features(distinct.begin(), distinct.end());
  std::ranges::sort(features);
  return features;
}

bool has_features(const Record* record) { return !record->tags.empty() || !tokenize_terms(*record).empty(); }

}  // namespace

BeliefKeyParts split_belief_key(std::string_view key) {
  const auto parts = split(key, ':');
  return {.namespace_name = parts.front(),
          .tags = parts.size() >= 3 ? parts[1] : "",
          .semantic_type = parts.back().substr(0, parts.back().find('#'))};
}

std::vector<const Belief*> select_seeds(const BeliefEngine& beliefs, SeedMode mode) {
  std::vector<const Belief*> seeds;
  for (const auto& [id, belief] : beliefs.beliefs) {
    if (is_seed(belief, mode)) seeds.push_back(&belief);
  }
  std::ranges::stable_sort(seeds, {}, &Belief::key);
  return seeds;
}

Seed build_seed_evidence(const Belief& belief, const BeliefEngine& beliefs, const RecordSnapshot& snapshot) {
  Seed seed{.belief = &belief, .key = split_belief_key(belief.key), .record_ids = record_ids_of(beliefs, belief)};
  SdrUnion centroid;
  for (const std::string& id : seed.record_ids) {
    const Record* record = snapshot.find(id);
    if (!record) continue;
    seed.records.push_back(record);
    centroid.add(*snapshot.bits_of(*record));
  }
  seed.centroid = centroid.bits();
  return seed;
}

void prepare_for_comparison(Seed& seed, SimilarityMode mode) {
  for (const Record* record : seed.records) append_all(seed.record_tags, record->tags);
  sort_unique(seed.record_tags);
  if (mode == SimilarityMode::CanonicalFeature) seed.features = features_of(seed.records);
}

bool is_comparable(const Seed& seed, SimilarityMode mode) {
  if (mode == SimilarityMode::SdrTanimoto) return !seed.centroid.empty();
  return !seed.features.empty() || std::ranges::any_of(seed.records, has_features);
}

}  // namespace vesk
