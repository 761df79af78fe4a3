#pragma once

#include <string>
#include <vector>

#include "belief/belief.h"
#include "belief/claims.h"

// The third step of belief discovery: each claim gets the key that ties it to a belief from one cycle to the next.
namespace vesk {

struct Claim {
  std::string key;  // The group's key; with "#" and a number when the group has several claims.
  RecordGroup records;
  // What a new belief starts with: the verdict that its records had under a key of the group that is now gone.
  WorldVerdict inherited_verdict = WorldVerdict::EvidenceDebt;
};

// A claim keeps the number of the group's belief with which it shares most records, so that a belief's id and verdict
// stay with what it was about. The others take numbers that none of the group's beliefs holds.
std::vector<Claim> assign_claim_keys(const BeliefEngine& layer, ClaimsByGroup groups);

}  // namespace vesk
