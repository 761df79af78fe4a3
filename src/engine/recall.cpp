#include "engine/recall.h"

#include "base/number.h"
#include "engine/concepts.h"
#include "recall/context_text.h"
#include "recall/search.h"

namespace vesk {
namespace {

Namespaces or_default(const std::optional<Namespaces>& namespaces) { return namespaces.value_or(Namespaces{}); }

// Each hit gets the concepts that its record belongs to, as the concept surface shows them now, so a cached answer
// follows the surface's current mode too.
template <class Form>
std::vector<Form> annotated(EngineState& engine, std::vector<Form> hits) {
  for (Form& hit : hits) {
    std::vector<ConceptAnnotation> concepts = concepts_for_record(engine, hit.record.id);
    if (!concepts.empty()) hit.concepts = std::move(concepts);
  }
  return hits;
}

std::vector<Record> recalled_of_tier(EngineState& engine, Tier in_tier, std::string_view text, uint64_t limit,
                                     const Namespaces& namespaces) {
  // The other tier takes its part of the hits.
  constexpr uint64_t kHitsPerResult = 3;
  const RecallQuery query(text, saturating_mul(limit, kHitsPerResult));
  std::vector<Record> records;
  for (RecallHit& hit : recall_core(engine, query, namespaces, std::nullopt)) {
    if (records.size() < limit && in_tier(hit.record.level)) records.push_back(std::move(hit.record));
  }
  return records;
}

std::vector<Record> recall_tier(EngineState& engine, Tier in_tier, std::optional<std::string_view> text, uint64_t limit,
                                const Namespaces& namespaces) {
  if (text) return engine.recalls.count(recalled_of_tier(engine, in_tier, *text, limit, namespaces));
  const auto table = engine.records.read();
  return engine.recalls.count(copies_of(list_tier(*table, in_tier, namespaces, limit)));
}

}  // namespace

std::string recall_text(EngineState& engine, std::string_view text, std::optional<uint64_t> token_budget,
                        std::optional<float> min_strength, std::optional<bool> expand_connections, SessionId session_id,
                        const std::optional<Namespaces>& namespaces) {
  const RecallQuery query(text, kDefaultTopK, min_strength, expand_connections);
  const Namespaces allowed = or_default(namespaces);
  const uint64_t budget = token_budget.value_or(kDefaultTokenBudget);
  return engine.recalls.count(engine.recall_text_cache.find_or({query, allowed, budget}, [&] {
    const RecallHits hits = recall_core(engine, query, allowed, session_id);
    return render_context(*engine.records.read(), hits, allowed, budget);
  }));
}

std::vector<StructuredHit> recall_structured(EngineState& engine, std::string_view text, std::optional<uint64_t> top_k,
                                             std::optional<float> min_strength, std::optional<bool> expand_connections,
                                             SessionId session_id, const std::optional<Namespaces>& namespaces) {
  const RecallQuery query(text, top_k, min_strength, expand_connections);
  return annotated(engine, hits_as<StructuredHit>(cached_recall(engine, query, or_default(namespaces), session_id)));
}

std::vector<ProvenanceHit> recall_provenance_ranked(EngineState& engine, std::string_view text,
                                                    std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                                    std::optional<bool> expand_connections, SessionId session_id,
                                                    const std::optional<Namespaces>& namespaces) {
  const RecallQuery query(text, top_k, min_strength, expand_connections);
  return rank_by_provenance(cached_recall(engine, query, or_default(namespaces), session_id));
}

std::vector<FullHit> recall_full(EngineState& engine, std::string_view text, std::optional<uint64_t> top_k,
                                 std::optional<bool> include_failures, std::optional<float> min_strength,
                                 std::optional<bool> expand_connections, SessionId session_id,
                                 const std::optional<Namespaces>& namespaces) {
  const RecallQuery query(text, top_k, min_strength, expand_connections);
  const Namespaces allowed = or_default(namespaces);
  RecallHits hits = recall_core(engine, query, allowed, session_id);
  hits = add_text_matches(*engine.records.read(), std::move(hits), query, allowed, include_failures.value_or(true));
  return annotated(engine, hits_as<FullHit>(std::move(hits)));
}

std::vector<TemporalHit> recall_at(EngineState& engine, std::string_view text, double timestamp,
                                   std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                   std::optional<bool> expand_connections, SessionId session_id,
                                   const std::optional<Namespaces>& namespaces) {
  const RecallQuery query(text, top_k, min_strength, expand_connections);
  const auto created_by_then = [&](const RecordTable& table) -> Admit {
    const LabelIndex& labels = table.labels();
    return [&labels, timestamp, in_namespaces = labels.in_namespaces(or_default(namespaces))](Slot slot) {
      return labels.created_at(slot) <= timestamp && in_namespaces(slot);
    };
  };
  RecallHits hits = rank_and_activate(engine, query, created_by_then, Rerank::No, session_id);
  post_recall(engine, hits, text);
  return annotated(engine, hits_as<TemporalHit>(std::move(hits)));
}

std::vector<Record> recall_cognitive(EngineState& engine, std::optional<std::string_view> text,
                                     std::optional<uint64_t> limit, const std::optional<Namespaces>& namespaces) {
  return recall_tier(engine, is_cognitive, text, limit.value_or(kDefaultTopK), or_default(namespaces));
}

std::vector<Record> recall_core_tier(EngineState& engine, std::optional<std::string_view> text,
                                     std::optional<uint64_t> limit, const std::optional<Namespaces>& namespaces) {
  return recall_tier(engine, is_core, text, limit.value_or(kDefaultTopK), or_default(namespaces));
}

RecallHitStats recall_hit_stats(const EngineState& engine) {
  return {engine.recalls.total, engine.recalls.empty, engine.searches.total, engine.searches.empty};
}

void reset_recall_hit_stats(EngineState& engine) {
  engine.recalls.reset();
  engine.searches.reset();
}

}  // namespace vesk
