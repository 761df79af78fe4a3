#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/recall_core.h"
#include "recall/hit_forms.h"

// Recalls that are confined to one of the scopes of recall/scopes.h. They activate what they find, but are not cached,
// reranked or counted.
namespace vesk {

using ScopedHits = std::vector<ScopedHit>;

ScopedHits recall_entity_context(EngineState& engine, std::string_view entity_id, std::string_view text,
                                 std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                 std::optional<bool> expand, SessionId session_id);
ScopedHits recall_entity_context_for_record(EngineState& engine, std::string_view record_id, std::string_view text,
                                            std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                            std::optional<bool> expand, SessionId session_id);
ScopedHits recall_entity_graph_context(EngineState& engine, std::string_view entity_id, std::string_view text,
                                       std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                       std::optional<bool> expand, SessionId session_id, std::optional<uint64_t> limit);
ScopedHits recall_relation_context(EngineState& engine, std::string_view record_id, std::string_view text,
                                   std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                   std::optional<bool> expand, SessionId session_id, std::optional<uint64_t> limit);
ScopedHits recall_family_context(EngineState& engine, std::string_view text, std::optional<uint64_t> top_k,
                                 std::optional<float> min_strength, std::optional<bool> expand, SessionId session_id,
                                 std::optional<std::string_view> namespace_name);
ScopedHits recall_person_context(EngineState& engine, std::string_view record_id, std::string_view text,
                                 std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                 std::optional<bool> expand, SessionId session_id);
ScopedHits recall_project_context(EngineState& engine, std::string_view project_id, std::string_view text,
                                  std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                  std::optional<bool> expand, SessionId session_id);

}  // namespace vesk
