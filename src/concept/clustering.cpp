#include "concept/clustering.h"

#include "base/text.h"
#include "base/union_find.h"
#include "index/keys.h"

namespace vesk {
namespace {

// Alerts on unrelated matters read much alike, so they need more in common than other seeds do.
constexpr std::string_view kAlerts = "alerts";
constexpr size_t kStrongTagOverlap = 2;

Strings split_tag_list(std::string_view list) {
  Strings tags;
  for (const std::string_view piece : split(list, ',')) {
    if (!trim(piece).empty()) tags.push_back(ascii_lower(trim(piece)));
  }
  sort_unique(tags);
  return tags;
}

bool are_fact_and_decision(std::string_view a, std::string_view b) {
  return (a == "fact" && b == "decision") || (a == "decision" && b == "fact");
}

bool may_join_across_tags(const BeliefKeyParts& a, const BeliefKeyParts& b, size_t shared_record_tags, UnionMode mode) {
  if (a.tags == kAlerts || b.tags == kAlerts) return false;
  const Strings tags_a = split_tag_list(a.tags);
  const Strings tags_b = split_tag_list(b.tags);
  if (tags_a.size() >= 2 && tags_b.size() >= 2) return count_common(tags_a, tags_b) > 0 && shared_record_tags > 0;

  return mode == UnionMode::SingleTagFactDecisionBridge && tags_a.size() == 1 && tags_b.size() == 1 &&
         shared_record_tags >= kStrongTagOverlap && are_fact_and_decision(a.semantic_type, b.semantic_type);
}

bool may_join(const Seed& first, const Seed& second, const ConceptEngine& layer) {
  const size_t shared_record_tags = count_common(first.record_tags, second.record_tags);
  if (shared_record_tags == 0 && !first.record_tags.empty() && !second.record_tags.empty()) return false;
  if (layer.partition_mode == PartitionMode::Standard) return true;

  if (!first.key.tags.empty() && !second.key.tags.empty() && first.key.tags != second.key.tags) {
    return may_join_across_tags(first.key, second.key, shared_record_tags, layer.union_mode);
  }
  return first.key.tags != kAlerts || shared_record_tags >= kStrongTagOverlap;
}

// `prepare(list)` returns a function that counts what another list shares with that one.
template <class List, class Prepare>
std::vector<SeedPair> overlaps(const Seeds& seeds, List Seed::*compared, Prepare prepare) {
  std::vector<SeedPair> pairs;
  for (size_t first = 0; first + 1 < seeds.size(); ++first) {
    const List& a = seeds[first]->*compared;
    if (a.empty()) continue;
    const auto count_shared = prepare(a);
    for (size_t second = first + 1; second < seeds.size(); ++second) {
      const List& b = seeds[second]->*compared;
      if (!b.empty()) pairs.push_back({first, second, tanimoto_of_counts(count_shared(b), a.size(), b.size())});
    }
  }
  return pairs;
}

}  // namespace

std::vector<SeedPair> compare_seeds(const Seeds& seeds, SimilarityMode mode) {
  if (mode == SimilarityMode::SdrTanimoto) {
    return overlaps(seeds, &Seed::centroid, [](const SdrBits& a) {
      return [bits = KeySet(a)](const SdrBits& b) { return bits.count_shared(b); };
    });
  }
  return overlaps(seeds, &Seed::features,
                  [](const Strings& a) { return [&a](const Strings& b) { return count_common(a, b); }; });
}

bool is_similar(const SeedPair& pair, SimilarityMode mode) {
  constexpr float kBitThreshold = 0.1f;
  constexpr float kFeatureThreshold = 0.12f;
  return pair.similarity >= (mode == SimilarityMode::SdrTanimoto ? kBitThreshold : kFeatureThreshold);
}

std::vector<Seeds> cluster_partitions(const Seeds& seeds, const std::vector<SeedPair>& pairs,
                                      const ConceptEngine& layer) {
  UnionFind sets(seeds.size());
  for (const SeedPair& pair : pairs) {
    if (!is_similar(pair, layer.similarity_mode) || sets.joined(pair.first, pair.second)) continue;
    if (may_join(*seeds[pair.first], *seeds[pair.second], layer)) sets.join(pair.first, pair.second);
  }

  std::vector<Seeds> clusters;
  for (const auto& positions : sets.groups()) {
    Seeds& cluster = clusters.emplace_back();
    for (const size_t position : positions) cluster.push_back(seeds[position]);
  }
  return clusters;
}

}  // namespace vesk
