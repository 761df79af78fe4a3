#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

namespace vesk {

struct ScoredId {
  std::string_view id;
  float score;  // Not NaN.
};

// Hands out candidates, the highest score first and equal scores by id. It orders only as many as are taken, for a
// caller that wants a few and cannot tell beforehand how many it will turn down.
class BestFirst {
 public:
  explicit BestFirst(std::vector<ScoredId> candidates) : heap_(std::move(candidates)) {
    std::ranges::make_heap(heap_, Worse{});
  }

  bool empty() const { return heap_.empty(); }

  ScoredId take() {
    std::ranges::pop_heap(heap_, Worse{});
    const ScoredId best = heap_.back();
    heap_.pop_back();
    return best;
  }

 private:
  struct Worse {
    bool operator()(const ScoredId& a, const ScoredId& b) const {
      return a.score != b.score ? a.score < b.score : a.id > b.id;
    }
  };

  std::vector<ScoredId> heap_;
};

}  // namespace vesk
