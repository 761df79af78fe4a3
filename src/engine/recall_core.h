#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/engine_state.h"
#include "recall/hit.h"
#include "recall/query.h"

// The steps of which every kind of recall is made. The caller of each holds no lock.
namespace vesk {

using SessionId = std::optional<std::string_view>;

// Says which records a recall may see. It runs under the table's read lock, in the same hold as the pipeline, and
// may throw to call the recall off.
using RecallScope = std::function<Admit(const RecordTable&)>;

// What a ranking needs besides the table: the query's vector and the trust settings. Getting them may run the
// caller's embedding function, so the caller holds no lock.
struct RankingInputs {
  Embedding query_embedding;
  TrustConfig trust;
};
RankingInputs ranking_inputs(const EngineState& engine, std::string_view query);

// Lets the knowledge layers nudge the ranking of the hits, as the modes of the moment allow.
void rerank_recalled(const EngineState& engine, RecallHits& hits, uint64_t top_k);
// The same for a caller that holds the beliefs' read lock already, and has read the modes.
void rerank_recalled(const EngineState& engine, RecallHits& hits, uint64_t top_k, const BeliefEngine& beliefs,
                     RerankModes modes);

enum class Rerank { No, Yes };

// Embeds the query, runs the pipeline over the records that the scope admits and, when asked, reranks the hits. Then
// it activates the leading hits, links them to each other and adds them to the session, which it opens if need be.
// The activation is handed to the records before their read lock is let go of: while other threads recall, the last
// of them to let go applies it, so that a crowd of recalls does not leave each of them to wait for the lock at its
// thread's next read.
RecallHits rank_and_activate(EngineState& engine, const RecallQuery& query, const RecallScope& scope, Rerank rerank,
                             SessionId session_id);

// What a recall leaves besides the activation: the audit entry and the co-retrieval counts.
void post_recall(EngineState& engine, const RecallHits& hits, std::string_view query);

// The main recall: it ranks the records of the namespaces, reranks them and learns from the result.
RecallHits recall_core(EngineState& engine, const RecallQuery& query, const Namespaces& namespaces,
                       SessionId session_id);

// The same through the cache, and counted. An answer from the cache teaches the memory nothing.
RecallHits cached_recall(EngineState& engine, const RecallQuery& query, const Namespaces& namespaces,
                         SessionId session_id);

// Links the records that the session recalled. Gives "pairs_strengthened" and "session_records", or nothing at all
// for a session that is not open.
SortedMap<uint64_t> end_session(EngineState& engine, std::string_view session_id);

}  // namespace vesk
