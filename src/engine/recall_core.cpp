#include "engine/recall_core.h"

#include "base/time.h"
#include "engine/embeddings.h"
#include "recall/activation.h"
#include "recall/pipeline.h"

namespace vesk {

RankingInputs ranking_inputs(const EngineState& engine, std::string_view query) {
  return {embed_query(engine, query), engine.trust_config.copy()};
}

RecallHits rank_records(const EngineState& engine, const RecallQuery& query, const RecallScope& scope) {
  const RankingInputs inputs = ranking_inputs(engine, query.text);
  const auto table = engine.records.read();
  return recall_pipeline(*table, query, inputs.query_embedding, scope(*table), inputs.trust);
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

void activate_recalled(EngineState& engine, const RecallHits& hits, SessionId session_id) {
  const std::vector<std::string_view> ids = leading_ids(hits);
  if (!ids.empty()) {
    // Applied now if the write lock is free, else as soon as a caller finds it free, or by the next writer.
    engine.records.defer(
        [activation = activation_at(ids, now_seconds())](RecordTable& table) { activate_together(table, activation); });
  }
  if (!session_id) return;

  const auto sessions = engine.sessions.write();
  StringSet& recalled = (*sessions)[std::string(*session_id)];
  for (const std::string_view id : ids) recalled.emplace(id);
}

void post_recall(EngineState& engine, const RecallHits& hits, std::string_view query, SessionId session_id) {
  activate_recalled(engine, hits, session_id);
  engine.audit.log_retrieve(query, hits.size());
  count_co_retrieval(*engine.co_retrieval.write(), leading_ids(hits));
}

RecallHits recall_core(EngineState& engine, const RecallQuery& query, const Namespaces& namespaces,
                       SessionId session_id) {
  RecallHits hits =
      rank_records(engine, query, [&](const RecordTable& table) { return table.labels().in_namespaces(namespaces); });
  rerank_recalled(engine, hits, query.top_k);
  post_recall(engine, hits, query.text, session_id);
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
