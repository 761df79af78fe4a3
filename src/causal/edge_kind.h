#pragma once

#include <cstdint>
#include <string>

#include "base/fields.h"

namespace vesk {

enum class CausalEdgeKind : uint8_t { Precedes, Causes, Enables, Refutes };

constexpr auto describe(CausalEdgeKind) {
  return enumeration(result_class("CausalEdgeKind",
                                  "The SEMANTIC type of a causal edge, classifying *what kind* of relation a\n"
                                  "pattern represents — not just how strong it is.\n\n"
                                  "Ported from the Vesk research line's typed causal grammar\n"
                                  "(`CausalArcLabel`). The proven distinction is that a\n"
                                  "relation is only `Causes` when it survives a counterfactual test (removing\n"
                                  "the cause reliably breaks the effect), versus `Precedes` which is mere\n"
                                  "temporal order (correlation). This is exactly the discrimination a frozen\n"
                                  "model does NOT make: it follows co-occurrence, calling correlation cause.\n\n"
                                  "The classifier reads a `CausalPattern`'s ALREADY-COMPUTED signals\n"
                                  "(counterfactual ratio, transition lift, effect polarity) — no new data, no\n"
                                  "LLM. It is the labeling layer the SDK was missing on top of its quantitative\n"
                                  "causal engine."),
                     {"Precedes", "Causes", "Enables", "Refutes"});
}

// The name of the edge's kind, in lower case.
std::string classify_causal_edge(uint64_t support_count, uint64_t counterevidence, float transition_lift,
                                 uint64_t positive_effect_signals, uint64_t negative_effect_signals);

}  // namespace vesk
