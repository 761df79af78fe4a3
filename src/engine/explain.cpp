#include "engine/explain.h"

#include "base/time.h"
#include "engine/beliefs.h"
#include "engine/explanation_histories.h"
#include "engine/histories.h"
#include "engine/knowledge_reads.h"
#include "engine/recall_core.h"
#include "recall/pipeline.h"
#include "review/correction_log.h"

namespace vesk {
namespace {

void name_modes(RecallExplanation& explanation, const RerankModes& modes) {
  explanation.belief_rerank_mode = lower_variant_name(modes.belief);
  explanation.concept_surface_mode = lower_variant_name(modes.concept_surface);
  explanation.causal_rerank_mode = lower_variant_name(modes.causal);
  explanation.policy_rerank_mode = lower_variant_name(modes.policy);
}

struct TimedExplanation {
  ExplanationItem item;
  double build_latency_ms;
};

std::optional<TimedExplanation> timed_record_explanation(const EngineState& engine, std::string_view record_id) {
  const Stopwatch stopwatch;
  std::optional<ExplanationItem> item = build_record_explanation(engine, record_id);
  if (!item) return std::nullopt;
  return TimedExplanation{std::move(*item), stopwatch.elapsed_ms()};
}

}  // namespace

RecallExplanation explain_recall(const EngineState& engine, std::string_view query, std::optional<uint64_t> top_k,
                                 std::optional<float> min_strength, std::optional<bool> expand_connections,
                                 const std::optional<Namespaces>& namespaces) {
  const RecallQuery recall_query(query, top_k, min_strength, expand_connections);
  const Namespaces allowed = namespaces.value_or(Namespaces{});
  RecallExplanation explanation{.query = std::string(query), .top_k = recall_query.top_k};
  const RerankModes modes = engine.rerank_modes.copy();
  name_modes(explanation, modes);

  const Stopwatch stopwatch;
  const RankingInputs inputs = ranking_inputs(engine, query);
  const ExplanationHistories histories(engine);
  {
    const EngineReadGuards reads(engine);
    const RecordTable& table = reads.views().records;
    RecallTrace trace;
    RecallHits hits = recall_pipeline(table, recall_query, inputs.query_embedding,
                                      table.labels().in_namespaces(allowed), inputs.trust, &trace);
    rerank_recalled(engine, hits, recall_query.top_k, reads.views().beliefs, modes);
    const ExplanationSources sources = histories.sources_over(reads, &allowed);
    for (const RecallHit& hit : hits) {
      explanation.items.push_back(build_answer_support(sources, explanation.items.size() + 1, hit.record, hit.score,
                                                       find_value(trace, hit.record.id)));
    }
  }
  explanation.latency_ms = stopwatch.elapsed_ms();
  explanation.result_count = explanation.items.size();
  return explanation;
}

std::optional<ExplanationItem> build_record_explanation(const EngineState& engine, std::string_view record_id) {
  const ExplanationHistories histories(engine);
  const EngineReadGuards reads(engine);
  const Record* record = reads.views().records.find(record_id);
  if (!record) return std::nullopt;
  return build_answer_support(histories.sources_over(reads), 1, *record, record->strength, nullptr);
}

std::optional<ProvenanceChain> build_provenance_chain(const EngineState& engine, std::string_view record_id) {
  const auto explained = timed_record_explanation(engine, record_id);
  if (!explained) return std::nullopt;
  return build_explanation_narrative(explained->item, explained->build_latency_ms);
}

std::optional<ExplainabilityBundle> explainability_bundle(const EngineState& engine, std::string_view record_id) {
  auto explained = timed_record_explanation(engine, record_id);
  if (!explained) return std::nullopt;

  ExplainabilityBundle bundle;
  bundle.record_id = record_id;
  bundle.provenance = build_explanation_narrative(explained->item, explained->build_latency_ms);
  bundle.explanation = std::move(explained->item);
  add_corrections(bundle, read_audit_log(engine.audit));
  bundle.reflection_digest = {get_reflection_digest(engine, kExplainedReflections)};
  bundle.related_reflection_findings = forms_of<FindingForm>(findings_about(
      get_reflection_summaries(engine, kExplainedReflections), record_id, bundle.explanation.namespace_name));
  bundle.belief_instability = {get_belief_instability_summary(engine)};
  bundle.maintenance_trends = {get_maintenance_trend_summary(engine)};
  return bundle;
}

ContextCapsule build_context_capsule(const EngineState& engine, std::string_view purpose, uint64_t token_budget,
                                     std::optional<std::string_view> namespace_name) {
  return build_capsule(*engine.records.read(), purpose, token_budget, namespace_name.value_or(kDefaultNamespace));
}

}  // namespace vesk
