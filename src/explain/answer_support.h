#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/fields.h"
#include "base/text.h"
#include "history/reflections.h"
#include "policy/knowledge_views.h"
#include "recall/trace.h"
#include "record/namespaces.h"
#include "record/record.h"
#include "storage/audit_log.h"

// Why a record is what it is, and how far an answer may lean on it.
namespace vesk {

// How many of the newest reflection summaries an explanation looks at.
inline constexpr uint64_t kExplainedReflections = 8;

// What an explanation reads. The corrections are in audit-log order, the reflection summaries newest first (at most
// kExplainedReflections of them).
struct ExplanationSources {
  KnowledgeViews views;
  const std::vector<CorrectionEntry>& corrections;
  const std::vector<ReflectionSummary>& reflections;
  // The namespaces whose records an explanation may quote as a cause; null for every namespace.
  const Namespaces* quotable_causes = nullptr;
};

struct BeliefSummary {
  std::string id;
  std::string state;
  float confidence = 0;
  float support_mass = 0;
  float conflict_mass = 0;
  float stability = 0;
  float volatility = 0;
  bool has_unresolved_evidence = false;

  static constexpr TypeInfo kInfo = plain_type("BeliefSummary");
  static constexpr auto fields() {
    using B = BeliefSummary;
    return std::tuple{field("id", &B::id),
                      field("state", &B::state),
                      field("confidence", &B::confidence),
                      field("support_mass", &B::support_mass),
                      field("conflict_mass", &B::conflict_mass),
                      field("stability", &B::stability),
                      field("volatility", &B::volatility),
                      field("has_unresolved_evidence", &B::has_unresolved_evidence)};
  }
};

struct ConceptReference {
  std::string id;
  std::string key;
  std::string state;
  float confidence = 0;

  static constexpr TypeInfo kInfo = plain_type("ConceptReference");
  static constexpr auto fields() {
    using C = ConceptReference;
    return std::tuple{field("id", &C::id), field("key", &C::key), field("state", &C::state),
                      field("confidence", &C::confidence)};
  }
};

struct CausalPatternReference {
  std::string id;
  std::string key;
  std::string state;
  float causal_strength = 0;
  std::optional<std::string> invalidation_reason;
  std::optional<double> invalidated_at;
  std::vector<CorrectionEntry> corrections;  // Of the pattern, oldest first.

  static constexpr TypeInfo kInfo = plain_type("CausalPatternReference");
  static constexpr auto fields() {
    using P = CausalPatternReference;
    return std::tuple{field("id", &P::id),
                      field("key", &P::key),
                      field("state", &P::state),
                      field("causal_strength", &P::causal_strength),
                      field("invalidation_reason", &P::invalidation_reason),
                      field("invalidated_at", &P::invalidated_at),
                      field("corrections", &P::corrections)};
  }
};

struct PolicyHintReference {
  std::string id;
  std::string key;
  std::string state;
  std::string action_kind;
  float policy_strength = 0;

  static constexpr TypeInfo kInfo = plain_type("PolicyHintReference");
  static constexpr auto fields() {
    using H = PolicyHintReference;
    return std::tuple{field("id", &H::id), field("key", &H::key), field("state", &H::state),
                      field("action_kind", &H::action_kind), field("policy_strength", &H::policy_strength)};
  }
};

// Fixed phrases that tell an answering agent how to present the memory.
struct AnswerSupport {
  std::optional<std::string> significance_phrase;
  std::optional<std::string> uncertainty_phrase;
  std::optional<std::string> contradiction_phrase;
  std::optional<std::string> reflection_phrase;
  std::string recommended_framing;

  static constexpr TypeInfo kInfo = plain_type("AnswerSupport");
  static constexpr auto fields() {
    using A = AnswerSupport;
    return std::tuple{
        field("significance_phrase", &A::significance_phrase), field("uncertainty_phrase", &A::uncertainty_phrase),
        field("contradiction_phrase", &A::contradiction_phrase), field("reflection_phrase", &A::reflection_phrase),
        field("recommended_framing", &A::recommended_framing)};
  }
};

// A recall's trace of the item, and what the reranking then made of its score.
struct ItemTrace : HitTrace {
  float rerank_delta = 0;  // The final score minus the score before reranking.
  float final_score = 0;

  static constexpr TypeInfo kInfo = plain_type("ItemTrace");
  static constexpr auto fields() {
    using T = ItemTrace;
    return std::tuple{field("sdr", &T::sdr),
                      field("ngram", &T::ngram),
                      field("tags", &T::tags),
                      field("embedding", &T::embedding),
                      field("rrf_score", &T::rrf_score),
                      field("graph_score", &T::graph_score),
                      field("causal_score", &T::causal_score),
                      field("pre_trust_score", &T::pre_trust_score),
                      field("trust_multiplier", &T::trust_multiplier),
                      field("pre_rerank_score", &T::pre_rerank_score),
                      field("rerank_delta", &T::rerank_delta),
                      field("final_score", &T::final_score)};
  }
};

// Everything that can be said of one record: where it stands in the knowledge layers, what caused it, and how to
// frame it. Each string is a copy.
struct ExplanationItem {
  uint64_t rank = 1;  // From 1.
  std::string record_id;
  float score = 0;
  std::string namespace_name;
  float salience = 0;
  std::optional<std::string> salience_reason;
  std::optional<std::string> salience_explanation;
  std::string content_preview;
  std::optional<std::string> because_record_id;
  std::optional<std::string> because_preview;
  bool has_unresolved_evidence = false;
  std::optional<std::string> honesty_note;
  bool contradiction_dependency = false;
  Strings reflection_references;
  AnswerSupport answer_support;
  std::optional<BeliefSummary> belief;
  std::vector<ConceptReference> concepts;
  std::vector<CausalPatternReference> causal_patterns;
  std::vector<PolicyHintReference> policy_hints;
  ItemTrace trace;

  static constexpr TypeInfo kInfo = plain_type("ExplanationItem");
  static constexpr auto fields() {
    using I = ExplanationItem;
    return std::tuple{field("rank", &I::rank),
                      field("record_id", &I::record_id),
                      field("score", &I::score),
                      field("namespace", &I::namespace_name),
                      field("salience", &I::salience),
                      field("salience_reason", &I::salience_reason),
                      field("salience_explanation", &I::salience_explanation),
                      field("content_preview", &I::content_preview),
                      field("because_record_id", &I::because_record_id),
                      field("because_preview", &I::because_preview),
                      field("has_unresolved_evidence", &I::has_unresolved_evidence),
                      field("honesty_note", &I::honesty_note),
                      field("contradiction_dependency", &I::contradiction_dependency),
                      field("reflection_references", &I::reflection_references),
                      field("answer_support", &I::answer_support),
                      field("belief", &I::belief),
                      field("concepts", &I::concepts),
                      field("causal_patterns", &I::causal_patterns),
                      field("policy_hints", &I::policy_hints),
                      field("trace", &I::trace)};
  }
};

// Explains one record at a rank with a score. Without a trace, every traced score is 0. It cannot fail.
ExplanationItem build_answer_support(const ExplanationSources& sources, uint64_t rank, const Record& record,
                                     float score, const HitTrace* trace);

// The findings that name the record, or lie in its namespace, summary by summary, in stored order.
std::vector<ReflectionFinding> findings_about(const std::vector<ReflectionSummary>& summaries,
                                              std::string_view record_id, std::string_view namespace_name);

// Whether an answer that leans on the record leans on evidence that conflicts or is unsettled.
bool depends_on_contradiction(bool has_unresolved_evidence, float conflict_mass);
// "This answer should acknowledge ..." when it depends on a contradiction.
std::optional<std::string> contradiction_note(bool has_unresolved_evidence, float conflict_mass);
// Only for unsettled evidence; it speaks of a recommendation when policy hints rest on the record.
std::optional<std::string> unresolved_evidence_note(uint64_t policy_hint_count, bool has_unresolved_evidence);
// How to frame an answer that leans on the record.
std::string recommended_framing(bool has_unresolved_evidence, bool is_high_significance);

}  // namespace vesk
