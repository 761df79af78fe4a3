#pragma once

#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

namespace vesk {

// Disjoint sets over the numbers below `count`. A set's root is its smallest member.
class UnionFind {
 public:
  explicit UnionFind(size_t count) : parent_(count) { std::iota(parent_.begin(), parent_.end(), size_t{0}); }

  size_t root(size_t item) {
    while (parent_[item] != item) item = parent_[item] = parent_[parent_[item]];
    return item;
  }

  bool joined(size_t a, size_t b) { return root(a) == root(b); }

  void join(size_t a, size_t b) {
    a = root(a);
    b = root(b);
    if (b < a) std::swap(a, b);
    parent_[b] = a;
  }

  // The sets in the order of their smallest members, each ascending.
  std::vector<std::vector<size_t>> groups() {
    std::vector<std::vector<size_t>> by_root(parent_.size());
    for (size_t item = 0; item < parent_.size(); ++item) by_root[root(item)].push_back(item);
    std::erase_if(by_root, [](const auto& group) { return group.empty(); });
    return by_root;
  }

 private:
  std::vector<size_t> parent_;
};

}  // namespace vesk
