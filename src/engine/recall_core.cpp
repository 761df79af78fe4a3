#include "engine/recall_core.h"

#include "base/time.h"
#include "engine/embeddings.h"
#include "recall/activation.h"
#include "recall/pipeline.h"

namespace vesk {

RankingInputs ranking_inputs(const EngineState& engine, std::string_view query) {
  return {embed_query(engine, query), engine.trust_config.copy()};
}

void rerank_recalled(const EngineState& engine, RecallHits& hits, uint64_t top_k, const BeliefEngine& beliefs,
                     RerankModes modes) {
  // Each factor map's lock is a leaf, and only long enough held to take a pointer.
  const auto concepts = engine.concept_factors.copy();
  const auto causal = engine.causal_factors.copy();
  const auto policies = engine.policy_factors.copy();
  rerank_hits(hits, top_k, {beliefs, *concepts, *causal, *policies, modes});
}

void rerank_recalled(const EngineState& engine, RecallHits& hits, uint64_t top_k) {
  const RerankModes modes = engine.rerank_modes.copy();
  rerank_recalled(engine, hits, top_k, *engine.beliefs.read(), modes);
}

namespace {

// Hands the activation of the leading hits to the records under the reader's guard, and adds them to the session,
// which it opens if need be. The activation is applied as the read lock is let go of if nobody else reads by then,
// else by the last reader to let go, and in any case before this thread next reads the records.
void activate_recalled(EngineState& engine, DeferringGuarded<RecordTable>::Reading& table, const RecallHits& hits,
                       SessionId session_id) {
  const std::vector<std::string_view> ids = leading_ids(hits);
  if (!ids.empty()) {
    table.defer([activation = activation_at(ids, now_seconds())](RecordTable& records) {
      activate_together(records, activation);
    });
  }
  if (!session_id) return;

  const auto sessions = engine.sessions.write();
  StringSet& recalled = (*sessions)[std::string(*session_id)];
  for (const std::string_view id : ids) recalled.emplace(id);
}

}  // namespace

RecallHits rank_and_activate(EngineState& engine, const RecallQuery& query, const RecallScope& scope, Rerank rerank,
                             SessionId session_id) {
  const RankingInputs inputs = ranking_inputs(engine, query.text);
  auto table = engine.records.read();
  RecallHits hits = recall_pipeline(*table, query, inputs.query_embedding, scope(*table), inputs.trust);
  if (rerank == Rerank::Yes) rerank_recalled(engine, hits, query.top_k);
  activate_recalled(engine, table, hits, session_id);
  return hits;
}

void post_recall(EngineState& engine, const RecallHits& hits, std::string_view query) {
  engine.audit.log_retrieve(query, hits.size());
  count_co_retrieval(*engine.co_retrieval.write(), leading_ids(hits));
}

RecallHits recall_core(EngineState& engine, const RecallQuery& query, const Namespaces& namespaces,
                       SessionId session_id) {
  const auto in_namespaces = [&](const RecordTable& table) { return table.labels().in_namespaces(namespaces); };
  RecallHits hits = rank_and_activate(engine, query, in_namespaces, Rerank::Yes, session_id);
  post_recall(engine, hits, query.text);
  return hits;
}

RecallHits cached_recall(EngineState& engine, const RecallQuery& query, const Namespaces& namespaces,
                         SessionId session_id) {
  const auto recall = [&] { return recall_core(engine, query, namespaces, session_id); };
  return engine.recalls.count(engine.structured_recall_cache.find_or({query, namespaces, query.top_k}, recall));
}

SortedMap<uint64_t> end_session(EngineState& engine, std::string_view session_id) {
  const auto session = engine.sessions.write()->extract(std::string(session_id));
  if (!session) return {};
  const uint64_t pairs = link_session(*engine.records.write(), session.mapped());
  return {{"pairs_strengthened", pairs}, {"session_records", session.mapped().size()}};
}

}  // namespace vesk
