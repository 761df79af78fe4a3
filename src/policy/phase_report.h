#pragma once

#include <cstdint>

#include "base/fields.h"

namespace vesk {

struct PolicyPhaseReport {
  uint64_t seeds_found = 0;
  uint64_t hints_found = 0;
  uint64_t stable_hints = 0;
  uint64_t suppressed_hints = 0;
  uint64_t rejected_hints = 0;
  float avg_policy_strength = 0;

  static constexpr TypeInfo kInfo = result_class(
      "PolicyPhaseReport", "Policy phase report — policy hint discovery stats from a single maintenance cycle.");
  static constexpr auto fields() {
    using Report = PolicyPhaseReport;
    return std::tuple{field("seeds_found", &Report::seeds_found).documented("Number of causal seeds considered."),
                      field("hints_found", &Report::hints_found).documented("Total policy hints after generation."),
                      field("stable_hints", &Report::stable_hints).documented("Hints that reached Stable state."),
                      field("suppressed_hints", &Report::suppressed_hints).documented("Hints suppressed by conflict."),
                      field("rejected_hints", &Report::rejected_hints).documented("Hints that were Rejected."),
                      field("avg_policy_strength", &Report::avg_policy_strength)
                          .documented("Average policy_strength across all hints.")};
  }
};

}  // namespace vesk
