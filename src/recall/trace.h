#pragma once

#include <cstdint>
#include <optional>

#include "base/containers.h"
#include "base/fields.h"

namespace vesk {

// Where one channel placed a record.
struct SignalTrace {
  float raw_score = 0;
  uint64_t rank = 0;    // From 0.
  float rrf_share = 0;  // What that rank added to the fused score.

  static constexpr TypeInfo kInfo = plain_type("SignalTrace");
  static constexpr auto fields() {
    return std::tuple{field("raw_score", &SignalTrace::raw_score), field("rank", &SignalTrace::rank),
                      field("rrf_share", &SignalTrace::rrf_share)};
  }
};

// Where a hit's score came from. A step that had no part in it leaves nothing, or 0.
struct HitTrace {
  std::optional<SignalTrace> sdr;
  std::optional<SignalTrace> ngram;
  std::optional<SignalTrace> tags;
  std::optional<SignalTrace> embedding;
  float rrf_score = 0;
  float graph_score = 0;   // Reached along a connection.
  float causal_score = 0;  // Reached as a cause.
  float pre_trust_score = 0;
  float trust_multiplier = 0;  // Trust times strength.
  float pre_rerank_score = 0;
};

// By record id. It holds every hit, and the candidates that were cut on the way.
using RecallTrace = SortedMap<HitTrace>;

}  // namespace vesk
