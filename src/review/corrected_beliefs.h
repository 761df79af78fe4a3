#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "belief/belief.h"
#include "storage/audit_log.h"

namespace vesk {

// How many beliefs a listing of recent corrections holds: 20 unless the caller asks, and never more than 100.
constexpr uint64_t corrected_belief_limit(std::optional<uint64_t> asked) {
  return std::min<uint64_t>(asked.value_or(20), 100);
}

// The beliefs that the log corrected, most recently corrected first and each once. Of corrections written in the
// same millisecond the later one counts as newer. A corrected belief that is gone is left out, and the next one takes
// its place. The caller holds the beliefs' read guard from before it read the log.
std::vector<Belief> recently_corrected_beliefs(const BeliefEngine& layer, std::span<const CorrectionEntry> log,
                                               std::optional<uint64_t> limit);

}  // namespace vesk
