#include "belief/claim_keys.h"

#include <fmt/core.h>

#include <map>

#include "base/hash_map.h"
#include "base/text.h"

namespace vesk {
namespace {

// A belief that the group had before this update.
struct Predecessor {
  std::string_view key;
  const Belief* belief;
};

// A claim and a predecessor that have records in common.
struct Overlap {
  Claim* claim;
  Predecessor predecessor;
  size_t shared;
};

std::vector<Predecessor> predecessors_in(const BeliefEngine& layer, const std::string& group_key) {
  std::vector<Predecessor> found;
  const auto add = [&](const StringMap::value_type& entry) {
    if (const Belief* belief = find_value(layer.beliefs, entry.second)) found.push_back({entry.first, belief});
  };
  if (const auto whole = layer.key_index.find(group_key); whole != layer.key_index.end()) add(*whole);

  const std::string prefix = group_key + '#';
  for (auto entry = layer.key_index.lower_bound(prefix);
       entry != layer.key_index.end() && entry->first.starts_with(prefix); ++entry) {
    if (all_chars(std::string_view(entry->first).substr(prefix.size()), is_ascii_digit)) add(*entry);
  }
  return found;
}

std::vector<Overlap> overlaps_of(const BeliefEngine& layer, const std::vector<Predecessor>& predecessors,
                                 std::span<Claim> claims) {
  HashMap<std::string_view, Claim*> claim_of;
  for (Claim& claim : claims) {
    for (const Record* record : claim.records) claim_of.emplace(record->id, &claim);
  }

  std::vector<Overlap> overlaps;
  for (const Predecessor& predecessor : predecessors) {
    std::map<Claim*, size_t> shared;
    for (const std::string& id : record_ids_of(layer, *predecessor.belief)) {
      if (Claim** claim = find_value(claim_of, id)) ++shared[*claim];
    }
    for (const auto& [claim, count] : shared) overlaps.push_back({claim, predecessor, count});
  }
  return overlaps;
}

// More shared records first, then the larger claim, then the one with the smaller record id.
void sort_by_precedence(std::vector<Overlap>& overlaps, std::span<const Claim> claims) {
  HashMap<const Claim*, std::string_view> least_id;
  for (const Claim& claim : claims) least_id[&claim] = std::ranges::min(claim.records, {}, &Record::id)->id;
  std::ranges::stable_sort(overlaps, [&](const Overlap& a, const Overlap& b) {
    return std::tuple(b.shared, b.claim->records.size(), least_id.at(a.claim)) <
           std::tuple(a.shared, a.claim->records.size(), least_id.at(b.claim));
  });
}

void number_claims(const std::string& group_key, const std::vector<Predecessor>& predecessors,
                   std::vector<Overlap> overlaps, std::span<Claim> claims) {
  sort_by_precedence(overlaps, claims);
  HashSet<std::string_view> taken{group_key};
  for (const auto& [claim, predecessor, shared] : overlaps) {
    if (claim->key.empty() && taken.insert(predecessor.key).second) claim->key = predecessor.key;
  }

  for (const Predecessor& predecessor : predecessors) taken.insert(predecessor.key);
  size_t number = 0;
  for (Claim& claim : claims) {
    while (claim.key.empty()) {
      std::string key = fmt::format("{}#{}", group_key, number++);
      if (!taken.contains(key)) claim.key = std::move(key);
    }
  }
}

void inherit_verdicts(const std::vector<Overlap>& overlaps, std::span<const Claim> claims) {
  HashSet<std::string_view> living;
  for (const Claim& claim : claims) living.insert(claim.key);
  for (const auto& [claim, predecessor, shared] : overlaps) {
    const WorldVerdict verdict = predecessor.belief->world_verdict;
    if (living.contains(predecessor.key) || verdict == WorldVerdict::EvidenceDebt) continue;
    if (claim->inherited_verdict != WorldVerdict::Refuted) claim->inherited_verdict = verdict;
  }
}

void key_group(const BeliefEngine& layer, const std::string& group_key, std::span<Claim> claims) {
  const std::vector<Predecessor> predecessors = predecessors_in(layer, group_key);
  const std::vector<Overlap> overlaps = overlaps_of(layer, predecessors, claims);
  if (claims.size() == 1) {
    claims.front().key = group_key;
  } else {
    number_claims(group_key, predecessors, overlaps, claims);
  }
  inherit_verdicts(overlaps, claims);
}

}  // namespace

std::vector<Claim> assign_claim_keys(const BeliefEngine& layer, ClaimsByGroup groups) {
  std::vector<Claim> claims;
  for (auto& [group_key, clusters] : groups) {
    for (RecordGroup& records : clusters) claims.push_back({.key = {}, .records = std::move(records)});
    key_group(layer, group_key, std::span(claims).last(clusters.size()));
  }
  return claims;
}

}  // namespace vesk
