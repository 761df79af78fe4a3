#pragma once

#include <cstdint>

#include "base/fields.h"

namespace vesk {

struct BeliefPhaseReport {
  uint64_t beliefs_created = 0;
  uint64_t beliefs_pruned = 0;
  uint64_t revisions = 0;
  uint64_t resolved = 0;
  uint64_t unresolved = 0;
  uint64_t total_beliefs = 0;
  uint64_t total_hypotheses = 0;
  float churn_rate = 0;

  static constexpr TypeInfo kInfo =
      result_class("BeliefPhaseReport", "Belief phase report — epistemic layer stats from a single maintenance cycle.");
  static constexpr auto fields() {
    using Report = BeliefPhaseReport;
    return std::tuple{
        field("beliefs_created", &Report::beliefs_created).documented("Number of new beliefs created this cycle."),
        field("beliefs_pruned", &Report::beliefs_pruned).documented("Number of stale beliefs pruned."),
        field("revisions", &Report::revisions).documented("Number of belief revisions (winner changed)."),
        field("resolved", &Report::resolved).documented("Number of beliefs with a clear winner."),
        field("unresolved", &Report::unresolved).documented("Number of beliefs with no clear winner."),
        field("total_beliefs", &Report::total_beliefs).documented("Total active beliefs after this cycle."),
        field("total_hypotheses", &Report::total_hypotheses).documented("Total active hypotheses after this cycle."),
        field("churn_rate", &Report::churn_rate)
            .documented("Churn rate = revisions / max(total_beliefs, 1).\n"
                        "Values > 0.10 on stable data indicate belief layer instability.")};
  }
};

}  // namespace vesk
