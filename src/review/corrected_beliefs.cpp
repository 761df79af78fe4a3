#include "review/corrected_beliefs.h"

#include <algorithm>

#include "base/containers.h"

namespace vesk {

std::vector<Belief> recently_corrected_beliefs(const BeliefEngine& layer, std::span<const CorrectionEntry> log,
                                               std::optional<uint64_t> limit) {
  const uint64_t wanted = corrected_belief_limit(limit);
  std::vector<const CorrectionEntry*> latest_first;
  for (auto entry = log.rbegin(); entry != log.rend(); ++entry) {
    if (entry->target_kind == "belief") latest_first.push_back(&*entry);
  }
  std::stable_sort(latest_first.begin(), latest_first.end(),
                   [](const CorrectionEntry* a, const CorrectionEntry* b) { return a->timestamp > b->timestamp; });

  std::vector<Belief> found;
  StringSet seen;
  for (const CorrectionEntry* entry : latest_first) {
    if (found.size() >= wanted) break;
    if (!seen.insert(entry->target_id).second) continue;
    if (const Belief* belief = find_value(layer.beliefs, entry->target_id)) found.push_back(*belief);
  }
  return found;
}

}  // namespace vesk
