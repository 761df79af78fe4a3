#pragma once

#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "index/slot.h"

namespace vesk::testing {

using Ranking = std::vector<std::pair<Slot, float>>;

inline Ranking ranking_of(const std::vector<ScoredSlot>& matches) {
  Ranking ranking;
  for (const auto& [slot, score] : matches) ranking.emplace_back(slot, score);
  return ranking;
}

// Takes an index through growth past its largest block, single removals, a mass removal, reuse of the slots and
// emptiness, and checks it after each. Batches to remove also name slots twice and slots that are not indexed.
inline void churn(const std::function<void(Slot)>& insert, const std::function<void(std::span<const Slot>)>& remove,
                  const std::function<void()>& check) {
  std::mt19937 random(1);
  std::vector<Slot> live;
  std::vector<Slot> vacant;
  const auto add = [&](size_t count) {
    for (; count > 0; --count) {
      if (vacant.empty()) vacant.push_back(static_cast<Slot>(live.size()));
      live.push_back(vacant.back());
      vacant.pop_back();
      insert(live.back());
    }
    std::shuffle(live.begin(), live.end(), random);
  };
  const auto drop = [&](size_t count) {
    std::vector<Slot> batch(live.end() - static_cast<std::ptrdiff_t>(count), live.end());
    live.resize(live.size() - count);
    vacant.insert(vacant.end(), batch.begin(), batch.end());
    batch.insert(batch.end(), {vacant.front(), vacant.back(), 1'000'000});
    remove(batch);
  };

  for (const size_t count : {100, 9500}) {
    add(count);
    check();
    for (size_t i = 0; i < count / 10; ++i) drop(1);
    check();
  }
  drop(6000);
  check();
  add(1500);
  check();
  drop(live.size());
  check();
}

}  // namespace vesk::testing
