#include "concept/discovery.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "base/number.h"
#include "concept/candidate.h"
#include "concept/clustering.h"
#include "concept/seeds.h"

namespace vesk {
namespace {

// Bounds the pairs that one partition can cost.
constexpr size_t MAX_PARTITION_SIZE = 80;

using Partition = std::vector<const Belief*>;

std::vector<Partition> partition_seeds(const std::vector<const Belief*>& seeds, PartitionMode mode) {
  std::map<std::pair<std::string_view, std::string_view>, Partition> by_key;
  for (const Belief* seed : seeds) {
    const BeliefKeyParts key = split_belief_key(seed->key);
    by_key[{key.namespace_name, mode == PartitionMode::Standard ? key.semantic_type : ""}].push_back(seed);
  }
  std::vector<Partition> partitions;
  for (auto& [key, partition] : by_key) partitions.push_back(std::move(partition));
  return partitions;
}

bool more_stable(const Belief* a, const Belief* b) {
  return std::tie(b->stability, a->id) < std::tie(a->stability, b->id);
}

// One pass. It works partition by partition, so that only the evidence of one is held at a time.
class Discovery {
 public:
  Discovery(ConceptEngine& layer, const BeliefEngine& beliefs, const RecordSnapshot& snapshot)
      : layer_(layer), beliefs_(beliefs), snapshot_(snapshot) {}

  ConceptPhaseReport run() && {
    layer_.concepts.clear();
    layer_.key_index.clear();
    const auto seeds = select_seeds(beliefs_, layer_.seed_mode);
    report_.seeds_found = seeds.size();
    if (seeds.size() < 2) return std::move(report_);

    for (Partition& partition : partition_seeds(seeds, layer_.partition_mode)) {
      std::vector<Seed> kept = gather(std::move(partition));
      if (kept.size() >= 2) cluster(kept);
    }
    summarize();
    return std::move(report_);
  }

 private:
  // Every seed counts in the report, but only the most stable of a partition that is too large are kept.
  std::vector<Seed> gather(Partition partition) {
    if (partition.size() > MAX_PARTITION_SIZE) std::ranges::stable_sort(partition, more_stable);
    std::vector<Seed> kept;
    for (const Belief* belief : partition) {
      Seed seed = build_seed_evidence(*belief, beliefs_, snapshot_);
      if (is_comparable(seed, layer_.similarity_mode)) ++report_.centroids_built;
      if (!seed.centroid.empty()) ++centroids_;
      centroid_bits_ += seed.centroid.size();
      if (kept.size() < MAX_PARTITION_SIZE) kept.push_back(std::move(seed));
    }
    report_.seeds_capped += partition.size() - kept.size();
    return kept;
  }

  void cluster(std::vector<Seed>& partition) {
    report_.multi_seed_partition_sizes.push_back(partition.size());
    Seeds seeds;
    for (Seed& seed : partition) {
      prepare_for_comparison(seed, layer_.similarity_mode);
      seeds.push_back(&seed);
    }

    const std::vector<SeedPair> pairs = compare_seeds(seeds, layer_.similarity_mode);
    for (const SeedPair& pair : pairs) {
      similarities_.push_back(pair.similarity);
      if (is_similar(pair, layer_.similarity_mode)) ++report_.pairwise_above_threshold;
    }

    for (const Seeds& members : cluster_partitions(seeds, pairs, layer_)) {
      report_.cluster_sizes.push_back(members.size());
      report_.largest_cluster_size = std::max<uint64_t>(report_.largest_cluster_size, members.size());
      if (members.size() < 2) continue;
      ++report_.clusters_with_multiple_beliefs;
      if (auto candidate = build_concept_candidate(members)) add(std::move(*candidate));
    }
  }

  void add(ConceptCandidate candidate) {
    if (candidate.state == ConceptState::Stable) ++report_.stable_count;
    if (candidate.state == ConceptState::Rejected) ++report_.rejected_count;
    const std::string id = candidate.id;
    layer_.key_index[candidate.key] = id;
    layer_.concepts[id] = std::move(candidate);
  }

  void summarize() {
    report_.partitions_with_multiple_seeds = report_.multi_seed_partition_sizes.size();
    report_.avg_centroid_size = ratio(centroid_bits_, centroids_);

    float scores = 0;
    for (const auto& [id, candidate] : layer_.concepts) scores += candidate.abstraction_score;
    report_.candidates_found = layer_.concepts.size();
    report_.avg_abstraction_score = ratio(scores, layer_.concepts.size());

    report_.pairwise_comparisons = similarities_.size();
    if (similarities_.empty()) return;
    // Added from the smallest up, the sum loses least to rounding.
    std::ranges::sort(similarities_);
    report_.tanimoto_min = similarities_.front();
    report_.tanimoto_max = similarities_.back();
    report_.tanimoto_avg =
        ratio(std::accumulate(similarities_.begin(), similarities_.end(), 0.0f), similarities_.size());
  }

  ConceptEngine& layer_;
  const BeliefEngine& beliefs_;
  const RecordSnapshot& snapshot_;

  ConceptPhaseReport report_;
  std::vector<float> similarities_;
  uint64_t centroids_ = 0;  // Those that are not empty.
  uint64_t centroid_bits_ = 0;
};

}  // namespace

ConceptPhaseReport discover_concepts(ConceptEngine& layer, const BeliefEngine& beliefs,
                                     const RecordSnapshot& snapshot) {
  return Discovery(layer, beliefs, snapshot).run();
}

}  // namespace vesk
