#include "belief/claims.h"

#include <fmt/core.h>

#include "base/hash.h"
#include "base/hash_map.h"
#include "base/text.h"
#include "belief/similarity_join.h"
#include "table/record_snapshot.h"

namespace vesk {
namespace {

using enum CoarseKeyMode;

// What TagFamilyAdaptive falls back to when nothing in a group is alike.
constexpr float kRetryThreshold = 0.1f;

float default_threshold(CoarseKeyMode mode) {
  if (mode == DualKey || mode == SdrTagPool) return 0.1f;
  return mode == NeighborhoodPool ? 0.08f : 0.15f;
}

// In these modes a group in which nothing is alike is one claim.
bool backs_off(CoarseKeyMode mode) {
  return mode == TagFamilyBackoff || mode == TagFamilyPairBackoff || mode == TagFamilyDenseBackoff;
}

bool share_a_tag(const Strings& a, const Strings& b) { return std::ranges::find_first_of(a, b) != a.end(); }

SimilarityJoin::Gate similar_tags_gate(const RecordGroup& records) {
  constexpr float kLeastTagSimilarity = 0.08f;
  std::vector<SdrBits> bits;
  for (const Record* record : records) {
    bits.push_back(encode_sdr(join(normalized_tags(record->tags), " "), SdrRegion::General, LetterCase::Keep));
  }
  return [bits = std::move(bits)](size_t a, size_t b) { return sdr_tanimoto(bits[a], bits[b]) >= kLeastTagSimilarity; };
}

// What the mode asks of two records besides similar texts. The gate refers to `records`.
SimilarityJoin::Gate claim_pair_gate(const RecordGroup& records, CoarseKeyMode mode) {
  if (mode == SdrTagPool) return similar_tags_gate(records);
  return [&records, mode](size_t first, size_t second) {
    const Strings& a = records[first]->tags;
    const Strings& b = records[second]->tags;
    if (mode == DualKey || mode == NeighborhoodPool) return a.empty() || b.empty() || share_a_tag(a, b);
    return mode != BridgeKey || share_a_tag(canonical_tag_key(a), canonical_tag_key(b));
  };
}

// Of everything that decides whom a record is joined to.
uint64_t fingerprint(const Record& record) {
  std::string parts = record.id + std::to_string(xxh3(record.content));
  for (const std::string& tag : record.tags) parts += fmt::format(" {} {}", tag.size(), tag);
  return xxh3(parts);
}

// A group, reordered so that the earlier clusters that are still whole come first and are joined already.
struct HeadStart {
  RecordGroup records;
  size_t known = 0;
  UnionFind sets;
};

HeadStart head_start(const RecordGroup& group, const ClusterMemo::Clusters& earlier) {
  HashMap<uint64_t, const Record*> by_fingerprint;
  for (const Record* record : group) by_fingerprint.emplace(fingerprint(*record), record);

  HeadStart start{.records = {}, .sets = UnionFind(group.size())};
  for (const std::vector<uint64_t>& cluster : earlier) {
    if (!std::ranges::all_of(cluster, [&](uint64_t member) { return by_fingerprint.contains(member); })) continue;
    for (const uint64_t member : cluster) {
      start.sets.join(start.known, start.records.size());
      start.records.push_back(by_fingerprint.at(member));
    }
    start.known = start.records.size();
  }

  const HashSet<const Record*> placed(start.records.begin(), start.records.end());
  std::ranges::copy_if(group, std::back_inserter(start.records),
                       [&](const Record* record) { return !placed.contains(record); });
  return start;
}

ClusterMemo::Clusters fingerprints_of(const std::vector<RecordGroup>& clusters) {
  ClusterMemo::Clusters fingerprints;
  for (const RecordGroup& cluster : clusters) {
    std::vector<uint64_t>& members = fingerprints.emplace_back();
    for (const Record* record : cluster) members.push_back(fingerprint(*record));
  }
  return fingerprints;
}

// The snapshot's order is that of the records' addresses.
std::vector<RecordGroup> in_snapshot_order(const RecordGroup& records, UnionFind& sets) {
  std::vector<RecordGroup> clusters;
  for (const std::vector<size_t>& members : sets.groups()) {
    RecordGroup& cluster = clusters.emplace_back();
    for (const size_t member : members) cluster.push_back(records[member]);
    std::ranges::sort(cluster);
  }
  std::ranges::sort(clusters);
  return clusters;
}

class ClaimFinder {
 public:
  ClaimFinder(const RecordSnapshot& snapshot, CoarseKeyMode mode, std::optional<float> threshold_override)
      : snapshot_(snapshot), mode_(mode), threshold_override_(threshold_override) {}

  // `memo` holds the group's earlier clusters, and is given the new ones.
  std::vector<RecordGroup> claims_of(std::string_view key, const RecordGroup& group, ClusterMemo::Clusters& memo) {
    std::vector<RecordGroup> clusters =
        cluster_claims(group, threshold_override_.value_or(default_threshold(mode_)), memo);
    memo = fingerprints_of(clusters);

    if (clusters.size() < group.size() || is_alerts_key(key)) return clusters;
    if (mode_ == TagFamilyAdaptive && !threshold_override_) return cluster_claims(group, kRetryThreshold, {});
    if (backs_off(mode_)) return {group};
    return clusters;
  }

 private:
  std::vector<RecordGroup> cluster_claims(const RecordGroup& group, float threshold,
                                          const ClusterMemo::Clusters& earlier) {
    auto [records, known, sets] = head_start(group, earlier);
    if (records.size() > std::max<size_t>(known, 1)) {
      std::vector<SharedSdrBits> bits;
      for (const Record* record : records) bits.push_back(snapshot_.bits_of(*record));
      join_.run(bits, known, threshold, claim_pair_gate(records, mode_), sets);
    }
    return in_snapshot_order(records, sets);
  }

  const RecordSnapshot& snapshot_;
  const CoarseKeyMode mode_;
  const std::optional<float> threshold_override_;
  SimilarityJoin join_;
};

}  // namespace

ClaimsByGroup find_claims(const RecordSnapshot& snapshot, CoarseKeyMode mode, std::optional<float> threshold_override,
                          ClusterMemo& memo) {
  ClaimFinder finder(snapshot, mode, threshold_override);
  ClaimsByGroup claims;
  for (const auto& [key, group] : group_by_coarse_key(snapshot.records(), mode)) {
    claims.emplace(key, finder.claims_of(key, group, memo.by_group[key]));
  }
  std::erase_if(memo.by_group, [&](const auto& entry) { return !claims.contains(entry.first); });
  return claims;
}

}  // namespace vesk
