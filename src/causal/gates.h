#pragma once

#include <cstdint>

#include "causal/causal_engine.h"

// The three gates that a pattern must pass to be believed. They read only its counts, so policy generation can put a
// stored pattern through them again under the evidence mode of the moment.
namespace vesk {

// Whether a caller declared the link, and the mode takes a caller's word for it.
bool is_trusted(const CausalPattern& pattern, CausalEvidenceMode mode);

// Whether the counterevidence is more than half of all the evidence.
bool is_outweighed(uint64_t support, uint64_t counterevidence);

// Whether the declared effects differ, and are clearly good as well as clearly bad.
bool has_mixed_outcomes(const CausalPattern& pattern, uint64_t positive_signals, uint64_t negative_signals);

struct GateResults {
  bool support = false;          // It was seen more than once,
  bool repeated_window = false;  // on separate occasions,
  bool counterfactual = false;   // and the cause does not lead elsewhere just as well.

  bool has_evidence() const { return support && repeated_window; }
  bool all_met() const { return has_evidence() && counterfactual; }
};

GateResults evaluate_gates(const CausalPattern& pattern, CausalEvidenceMode mode);

}  // namespace vesk
