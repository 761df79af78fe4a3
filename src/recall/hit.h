#pragma once

#include <vector>

#include "record/record.h"

namespace vesk {

// One result of a recall. The record is a copy from before the recall activated it.
struct RecallHit {
  float score = 0;
  Record record;
};

// Best first, and no record twice.
using RecallHits = std::vector<RecallHit>;

}  // namespace vesk
