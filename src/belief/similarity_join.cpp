#include "belief/similarity_join.h"

#include <algorithm>

namespace vesk {

void SimilarityJoin::run(std::span<const SharedSdrBits> items, size_t known, float threshold, const Gate& gate,
                         UnionFind& sets) {
  for (size_t start = known; start < items.size(); start += KeyMatrix::kCapacity) {
    const auto join_with_batch = [&](size_t item) {
      const size_t end = start + batch_.size();
      bool joined_to_all = true;
      for (size_t other = start; other < end && joined_to_all; ++other) joined_to_all = sets.joined(item, other);
      if (joined_to_all) return;

      const KeyMatrix::Counts shared = batch_.count_shared(*items[item]);
      for (size_t other = start; other < end; ++other) {
        const float similarity = tanimoto_of_counts(shared[other - start], items[item]->size(), items[other]->size());
        if (similarity >= threshold && !sets.joined(item, other) && gate(item, other)) sets.join(item, other);
      }
    };

    for (size_t item = start; item < std::min(start + KeyMatrix::kCapacity, items.size()); ++item) {
      join_with_batch(item);
      batch_.add(*items[item]);
    }
    for (size_t earlier = 0; earlier < start; ++earlier) join_with_batch(earlier);
    batch_.clear();
  }
}

}  // namespace vesk
