#pragma once

#include <cstdint>
#include <vector>

#include "causal/causal_engine.h"
#include "causal/phase_report.h"
#include "table/record_snapshot.h"

namespace vesk {

// A link from cause to effect between two records of one namespace.
struct CausalEdge {
  const Record* cause;
  const Record* effect;
  bool is_explicit;  // A caller declared it. Otherwise the effect merely came soon after the cause.
};

// A hash of everything that decides the edges: the records' ids, namespaces, times, causes and causal links.
uint64_t corpus_fingerprint(const RecordSnapshot& snapshot);

// The explicit edges and then the temporal ones, at most one for each ordered pair of records. Fills the report's
// counters of edges and of the temporal scan.
std::vector<CausalEdge> collect_causal_edges(const RecordSnapshot& snapshot, TemporalBudgetMode budget,
                                             CausalPhaseReport& report);

}  // namespace vesk
