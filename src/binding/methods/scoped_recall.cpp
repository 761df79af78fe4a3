#include "engine/scoped_recall.h"

#include "binding/subjects.h"

namespace vesk::binding {

Methods scoped_recall_methods() {
  return {
      method<&recall_entity_context>(
          "recall_entity_context", {"entity_id", "query", "top_k", "min_strength", "expand_connections", "session_id"},
          Gil::Release),
      method<&recall_entity_context_for_record>(
          "recall_entity_context_for_record",
          {"record_id", "query", "top_k", "min_strength", "expand_connections", "session_id"}, Gil::Release),
      method<&recall_entity_graph_context>(
          "recall_entity_graph_context",
          {"entity_id", "query", "top_k", "min_strength", "expand_connections", "session_id", "limit"}, Gil::Release),
      method<&recall_relation_context>(
          "recall_relation_context",
          {"record_id", "query", "top_k", "min_strength", "expand_connections", "session_id", "limit"}, Gil::Release),
      method<&recall_family_context>(
          "recall_family_context", {"query", "top_k", "min_strength", "expand_connections", "session_id", "namespace"},
          Gil::Release),
      method<&recall_person_context>(
          "recall_person_context", {"record_id", "query", "top_k", "min_strength", "expand_connections", "session_id"},
          Gil::Release),
      method<&recall_project_context>(
          "recall_project_context",
          {"project_id", "query", "top_k", "min_strength", "expand_connections", "session_id"}, Gil::Release),
  };
}

}  // namespace vesk::binding
