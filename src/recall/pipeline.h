#pragma once

#include "recall/hit.h"
#include "recall/query.h"
#include "recall/trace.h"
#include "record/trust.h"
#include "table/record_table.h"

namespace vesk {

// Ranks the admitted records for a query: it fuses the channels by reciprocal rank, expands along connections and
// causes, and weights by strength and trust. Every kind of recall is this with another `admit`. It changes nothing.
//
// `query_embedding` is empty when there is none. A trace, when one is given, is told where the scores came from.
RecallHits recall_pipeline(const RecordTable& table, const RecallQuery& query, const Embedding& query_embedding,
                           const Admit& admit, const TrustConfig& trust, RecallTrace* trace = nullptr);

}  // namespace vesk
