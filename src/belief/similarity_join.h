#pragma once

#include <functional>
#include <span>

#include "base/union_find.h"
#include "index/key_matrix.h"
#include "index/sdr.h"

namespace vesk {

// Joins the items of a list whose SDR bits are alike. One serves for any number of lists, one after the other.
class SimilarityJoin {
 public:
  // Whether two items may be joined at all. It is asked only about pairs that are alike.
  using Gate = std::function<bool(size_t, size_t)>;

  // Joins every pair whose Tanimoto coefficient reaches the threshold and that passes the gate. Pairs among the
  // first `known` items are not looked at: `sets` already tells the truth about them.
  void run(std::span<const SharedSdrBits> items, size_t known, float threshold, const Gate& gate, UnionFind& sets);

 private:
  KeyMatrix batch_;
};

}  // namespace vesk
