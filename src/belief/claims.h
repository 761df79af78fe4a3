#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "belief/belief.h"
#include "belief/coarse_keys.h"

// The second step of belief discovery: a group of records falls into claims, each a chain of similar texts.
namespace vesk {

class RecordSnapshot;

// Every record of a group is in one of its claims. Records and claims are in the order of the snapshot.
using ClaimsByGroup = SortedMap<std::vector<RecordGroup>>;

// How the groups fell apart last time, with a fingerprint for each record. Two records of clusters that are still
// whole need not be compared again. It changes no result, and serves one mode and one threshold.
struct ClusterMemo {
  using Clusters = std::vector<std::vector<uint64_t>>;
  SortedMap<Clusters> by_group;
};

// The result points into the snapshot.
ClaimsByGroup find_claims(const RecordSnapshot& snapshot, CoarseKeyMode mode, std::optional<float> threshold_override,
                          ClusterMemo& memo);

}  // namespace vesk
