#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "history/reflections.h"

// What the review listings share: how long they are and how they rank.
namespace vesk {

// How many items a review listing holds: 10 unless the caller asks, and never more than 50.
constexpr uint64_t review_listing_limit(std::optional<uint64_t> asked) {
  return std::min<uint64_t>(asked.value_or(10), 50);
}

// A score as a sort key, greatest first. A score that is not a number would break the order, so it sorts after
// every number, and all such scores sort together.
inline float score_key(float score) { return std::isnan(score) ? -std::numeric_limits<float>::infinity() : score; }

// "high" from `high` up, "medium" from `medium` up, and "low" below (and for a score that is not a number).
inline std::string severity_of_score(float score, float high, float medium) {
  return severity_word(score >= high, score >= medium);
}

}  // namespace vesk
