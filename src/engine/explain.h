#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "explain/bundle.h"
#include "explain/capsule.h"

// Why records are recalled and what they rest on. All of these only read: no activation, cache, audit entry or file.
// The caller holds no lock.
namespace vesk {

struct RecallExplanation {
  std::string query;
  uint64_t top_k = 0;
  uint64_t result_count = 0;
  double latency_ms = 0;  // From the start of the work to the last item, lock waits and embedding included.
  std::string belief_rerank_mode;
  std::string concept_surface_mode;
  std::string causal_rerank_mode;
  std::string policy_rerank_mode;
  std::vector<ExplanationItem> items;  // By rank.

  static constexpr TypeInfo kInfo = plain_type("RecallExplanation");
  static constexpr auto fields() {
    using E = RecallExplanation;
    return std::tuple{field("query", &E::query),
                      field("top_k", &E::top_k),
                      field("result_count", &E::result_count),
                      field("latency_ms", &E::latency_ms),
                      field("belief_rerank_mode", &E::belief_rerank_mode),
                      field("concept_surface_mode", &E::concept_surface_mode),
                      field("causal_rerank_mode", &E::causal_rerank_mode),
                      field("policy_rerank_mode", &E::policy_rerank_mode),
                      field("items", &E::items)};
  }
};

// The recall pipeline with its trace on, each hit explained. A cause outside the namespaces is not quoted.
RecallExplanation explain_recall(const EngineState& engine, std::string_view query, std::optional<uint64_t> top_k,
                                 std::optional<float> min_strength, std::optional<bool> expand_connections,
                                 const std::optional<Namespaces>& namespaces);

// These take a record by id, and give nothing when no record has it. A cause is quoted from any namespace.
std::optional<ExplanationItem> build_record_explanation(const EngineState& engine, std::string_view record_id);
std::optional<ProvenanceChain> build_provenance_chain(const EngineState& engine, std::string_view record_id);
std::optional<ExplainabilityBundle> explainability_bundle(const EngineState& engine, std::string_view record_id);

// Throws a ValueError for a namespace that is not valid or a purpose that is only white space.
ContextCapsule build_context_capsule(const EngineState& engine, std::string_view purpose, uint64_t token_budget,
                                     std::optional<std::string_view> namespace_name);

}  // namespace vesk
