#include "engine/scoped_recall.h"

#include "engine/projects.h"
#include "recall/scopes.h"

namespace vesk {
namespace {

constexpr uint64_t kDefaultScopedTopK = 10;

ScopedHits recall_within(EngineState& engine, const RecallScope& scope, std::string_view text,
                         std::optional<uint64_t> top_k, std::optional<float> min_strength, std::optional<bool> expand,
                         SessionId session_id) {
  const RecallQuery query(text, top_k.value_or(kDefaultScopedTopK), min_strength, expand);
  RecallHits hits = rank_and_activate(engine, query, scope, Rerank::No, session_id);
  engine.audit.log_retrieve(text, hits.size());
  return hits_as<ScopedHit>(std::move(hits));
}

}  // namespace

ScopedHits recall_entity_context(EngineState& engine, std::string_view entity_id, std::string_view text,
                                 std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                 std::optional<bool> expand, SessionId session_id) {
  const auto scope = [&](const RecordTable& table) { return entity_scope(table, entity_id); };
  return recall_within(engine, scope, text, top_k, min_strength, expand, session_id);
}

ScopedHits recall_entity_context_for_record(EngineState& engine, std::string_view record_id, std::string_view text,
                                            std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                            std::optional<bool> expand, SessionId session_id) {
  const auto scope = [&](const RecordTable& table) { return entity_scope_of_record(table, record_id); };
  return recall_within(engine, scope, text, top_k, min_strength, expand, session_id);
}

ScopedHits recall_entity_graph_context(EngineState& engine, std::string_view entity_id, std::string_view text,
                                       std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                       std::optional<bool> expand, SessionId session_id,
                                       std::optional<uint64_t> limit) {
  const auto scope = [&](const RecordTable& table) { return entity_graph_scope(table, entity_id, limit); };
  return recall_within(engine, scope, text, top_k, min_strength, expand, session_id);
}

ScopedHits recall_relation_context(EngineState& engine, std::string_view record_id, std::string_view text,
                                   std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                   std::optional<bool> expand, SessionId session_id, std::optional<uint64_t> limit) {
  const auto scope = [&](const RecordTable& table) { return relation_scope(table, record_id, limit); };
  return recall_within(engine, scope, text, top_k, min_strength, expand, session_id);
}

ScopedHits recall_family_context(EngineState& engine, std::string_view text, std::optional<uint64_t> top_k,
                                 std::optional<float> min_strength, std::optional<bool> expand, SessionId session_id,
                                 std::optional<std::string_view> namespace_name) {
  const auto scope = [&](const RecordTable& table) { return family_scope(table, namespace_name); };
  return recall_within(engine, scope, text, top_k, min_strength, expand, session_id);
}

ScopedHits recall_person_context(EngineState& engine, std::string_view record_id, std::string_view text,
                                 std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                 std::optional<bool> expand, SessionId session_id) {
  const auto scope = [&](const RecordTable& table) { return person_scope(table, record_id); };
  return recall_within(engine, scope, text, top_k, min_strength, expand, session_id);
}

ScopedHits recall_project_context(EngineState& engine, std::string_view project_id, std::string_view text,
                                  std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                  std::optional<bool> expand, SessionId session_id) {
  prepare_project_for_reading(engine, project_id);
  const auto scope = [&](const RecordTable& table) { return project_scope(table, project_id); };
  return recall_within(engine, scope, text, top_k, min_strength, expand, session_id);
}

}  // namespace vesk
