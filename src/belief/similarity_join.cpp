#include "belief/similarity_join.h"

#include <algorithm>
#include <ranges>

namespace vesk {

void SimilarityJoin::run(std::span<const SharedSdrBits> items, size_t known, float threshold, const Gate& gate,
                         UnionFind& sets) {
  for (size_t start = known; start < items.size(); start += KeyMatrix::kCapacity) {
    const auto join_with_batch = [&](size_t item) {
      const auto batch = std::views::iota(start, start + batch_.size());
      if (std::ranges::all_of(batch, [&](size_t other) { return sets.joined(item, other); })) return;

      const KeyMatrix::Counts shared = batch_.count_shared(*items[item]);
      for (const size_t other : batch) {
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
