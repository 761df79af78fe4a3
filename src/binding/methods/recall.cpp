#include "engine/recall.h"

#include "binding/subjects.h"
#include "engine/search.h"

namespace vesk::binding {
namespace {

using OptionalText = std::optional<std::string>;

// The namespace is converted last, so that a caller who gets several arguments wrong hears of the others first.
std::vector<Record> search(const EngineState& engine, OptionalText query, std::optional<Level> level,
                           std::optional<Strings> tags, std::optional<uint64_t> limit, OptionalText content_type,
                           OptionalText source_type, const std::optional<Object>& namespace_argument,
                           OptionalText semantic_type) {
  Namespaces namespaces = namespace_argument ? from_python<Namespaces>(namespace_argument->get()) : Namespaces{};
  const GilReleased released;
  return search_records(
      engine, {std::move(query), level, std::move(tags), limit.value_or(kDefaultTopK), std::move(content_type),
               std::move(source_type), std::move(namespaces), std::move(semantic_type)});
}

}  // namespace

Methods recall_methods() {
  return {
      method<&recall_text>("recall",
                           {"query", "token_budget", "min_strength", "expand_connections", "session_id", "namespace"},
                           Gil::Release),
      method<&recall_structured>("recall_structured",
                                 {"query", "top_k", "min_strength", "expand_connections", "session_id", "namespace"},
                                 Gil::Release),
      method<&recall_provenance_ranked>(
          "recall_provenance_ranked",
          {"query", "top_k", "min_strength", "expand_connections", "session_id", "namespace"}, Gil::Release,
          "Recall re-ranked by born-from-collision provenance. Same shape as\n"
          "`recall_structured`, plus `base_score` (pre-provenance relevance),\n"
          "`effective_score` (after the provenance multiplier), and `provenance`\n"
          "(\"lived_consequence\" | \"external_source\" | \"model_generated\"). Results\n"
          "are ordered by `effective_score` desc."),
      method<&recall_full>(
          "recall_full",
          {"query", "top_k", "include_failures", "min_strength", "expand_connections", "session_id", "namespace"},
          Gil::Release),
      method<&recall_at>(
          "recall_at", {"query", "timestamp", "top_k", "min_strength", "expand_connections", "session_id", "namespace"},
          Gil::Release, "Temporal recall: only consider records created at or before `timestamp` (Unix seconds)."),
      method<&recall_cognitive>("recall_cognitive", {"query", "limit", "namespace"}, Gil::Release),
      method<&recall_core_tier>("recall_core_tier", {"query", "limit", "namespace"}, Gil::Release),
      method<&end_session>("end_session", {"session_id"}, Gil::Release),
      method<&search>("search",
                      {"query", "level", "tags", "limit", "content_type", "source_type", "namespace", "semantic_type"}),
      method<&recall_hit_stats>("recall_hit_stats"),
      method<&reset_recall_hit_stats>("reset_recall_hit_stats"),
  };
}

}  // namespace vesk::binding
