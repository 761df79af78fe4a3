#pragma once

#include <cstdint>
#include <functional>
#include <limits>

namespace vesk {

// A record's place in the record table. A slot is given to another record once its own has left, so it means
// something only under the hold of the table's lock in which it was found. Carry ids from one hold to the next.
using Slot = uint32_t;
inline constexpr Slot kNoSlot = std::numeric_limits<Slot>::max();

struct ScoredSlot {
  Slot slot;
  float score;
};

// Best first; equal scores by slot, so that runs repeat.
constexpr bool ranks_before(const ScoredSlot& a, const ScoredSlot& b) {
  return a.score != b.score ? a.score > b.score : a.slot < b.slot;
}

// Says which live records a search may see. An index asks before it cuts. It may ask twice about a record, and when
// few are admitted it asks about all of them, so the answer should be cheap.
using Admit = std::function<bool(Slot)>;

}  // namespace vesk
