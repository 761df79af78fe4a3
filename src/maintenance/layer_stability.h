#pragma once

#include <cstdint>

#include "base/containers.h"
#include "base/fields.h"

namespace vesk {

struct LayerStability {
  uint64_t belief_retained = 0;
  uint64_t belief_new = 0;
  uint64_t belief_dropped = 0;
  float belief_churn = 0;
  uint64_t concept_retained = 0;
  uint64_t concept_new = 0;
  uint64_t concept_dropped = 0;
  float concept_churn = 0;
  uint64_t causal_retained = 0;
  uint64_t causal_new = 0;
  uint64_t causal_dropped = 0;
  float causal_churn = 0;
  uint64_t policy_retained = 0;
  uint64_t policy_new = 0;
  uint64_t policy_dropped = 0;
  float policy_churn = 0;

  static constexpr TypeInfo kInfo =
      result_class("LayerStability",
                   "Per-layer identity stability counters.\n"
                   "Tracks how many entities survived, appeared, or disappeared between cycles.");
  static constexpr auto fields() {
    using Self = LayerStability;
    return std::tuple{
        field("belief_retained", &Self::belief_retained).documented("Belief IDs retained from previous cycle."),
        field("belief_new", &Self::belief_new).documented("New belief IDs this cycle."),
        field("belief_dropped", &Self::belief_dropped).documented("Belief IDs dropped since previous cycle."),
        field("belief_churn", &Self::belief_churn)
            .documented("Belief identity churn rate = (new + dropped) / max(total, 1)."),
        field("concept_retained", &Self::concept_retained),
        field("concept_new", &Self::concept_new),
        field("concept_dropped", &Self::concept_dropped),
        field("concept_churn", &Self::concept_churn),
        field("causal_retained", &Self::causal_retained),
        field("causal_new", &Self::causal_new),
        field("causal_dropped", &Self::causal_dropped),
        field("causal_churn", &Self::causal_churn),
        field("policy_retained", &Self::policy_retained),
        field("policy_new", &Self::policy_new),
        field("policy_dropped", &Self::policy_dropped),
        field("policy_churn", &Self::policy_churn)};
  }
};

// The keys of the four layers at one moment. A key is what stays the same when a layer is rebuilt; an id may not.
struct LayerKeys {
  Strings beliefs;
  Strings concepts;
  Strings patterns;
  Strings hints;
};

// Every list is sorted, and holds each key once.
LayerStability measure_stability(const LayerKeys& previous, const LayerKeys& current);

}  // namespace vesk
