#include "explain/answer_support.h"

#include <fmt/format.h>

#include <algorithm>

#include "belief/belief.h"
#include "causal/causal_engine.h"
#include "concept/concept_engine.h"
#include "policy/policy_engine.h"
#include "record/conventions.h"
#include "record/salience.h"
#include "review/correction_log.h"
#include "table/record_table.h"

namespace vesk {
namespace {

constexpr size_t kContentPreviewChars = 160;
constexpr size_t kCausePreviewChars = 120;
constexpr size_t kMostReflectionReferences = 4;

// A belief at least this volatile is not settled, whatever its state.
constexpr float kUnsettledVolatility = 0.2f;

bool is_unsettled(const Belief& belief) {
  return belief.state == BeliefState::Unresolved || belief.state == BeliefState::Empty ||
         belief.volatility >= kUnsettledVolatility || belief.support_mass < belief.conflict_mass;
}

BeliefSummary summary_of(const Belief& belief) {
  return {.id = belief.id,
          .state = lower_name(belief.state),
          .confidence = belief.confidence,
          .support_mass = belief.support_mass,
          .conflict_mass = belief.conflict_mass,
          .stability = belief.stability,
          .volatility = belief.volatility,
          .has_unresolved_evidence = is_unsettled(belief)};
}

std::vector<ConceptReference> concepts_of(const ConceptEngine& layer, const Record& record, const Belief* belief) {
  std::vector<ConceptReference> taken;
  for (const auto& [id, concept_candidate] : layer.concepts) {
    if (contains(concept_candidate.record_ids, record.id) ||
        (belief && contains(concept_candidate.belief_ids, belief->id))) {
      taken.push_back({concept_candidate.id, concept_candidate.key, lower_variant_name(concept_candidate.state),
                       concept_candidate.confidence});
    }
  }
  return taken;
}

std::vector<CausalPatternReference> causal_patterns_of(const CausalEngine& layer,
                                                       const std::vector<CorrectionEntry>& corrections,
                                                       const Record& record, const Belief* belief) {
  std::vector<CausalPatternReference> taken;
  for (const auto& [id, pattern] : layer.patterns) {
    const bool by_record =
        contains(pattern.cause_record_ids, record.id) || contains(pattern.effect_record_ids, record.id);
    const bool by_belief =
        belief && (contains(pattern.cause_belief_ids, belief->id) || contains(pattern.effect_belief_ids, belief->id));
    if (!by_record && !by_belief) continue;
    taken.push_back({pattern.id, pattern.key, lower_variant_name(pattern.state), pattern.causal_strength,
                     pattern.invalidation_reason, pattern.invalidated_at,
                     corrections_of_target(corrections, "causal_pattern", pattern.id)});
  }
  return taken;
}

std::vector<PolicyHintReference> policy_hints_of(const PolicyEngine& layer, const Record& record,
                                                 const Belief* belief) {
  std::vector<PolicyHintReference> taken;
  for (const auto& [id, hint] : layer.hints) {
    if (contains(hint.supporting_record_ids, record.id) || (belief && contains(hint.trigger_belief_ids, belief->id))) {
      taken.push_back({hint.id, hint.key, lower_variant_name(hint.state), lower_variant_name(hint.action_kind),
                       hint.policy_strength});
    }
  }
  return taken;
}

// Nothing for a cause that is gone, or that lies outside the namespaces the caller may see.
std::optional<std::string> cause_preview(const ExplanationSources& sources, std::string_view cause_id) {
  const Record* cause = sources.views.records.find(cause_id);
  if (!cause || (sources.quotable_causes && !sources.quotable_causes->admits(cause->namespace_name))) {
    return std::nullopt;
  }
  return std::string(first_chars(cause->content, kCausePreviewChars));
}

std::optional<std::string> salience_explanation(const Record& record) {
  if (record.salience >= kHighSalience) {
    const auto reason = record.metadata_value(keys::kSalienceReason);
    return fmt::format("High-significance memory due to {}.", reason.value_or("elevated salience"));
  }
  if (record.salience > 0.0f) return "This memory carries non-zero significance weighting.";
  return std::nullopt;
}

// The titles of recent findings about the record or its namespace, sorted, each once.
Strings reflection_references(const std::vector<ReflectionSummary>& reflections, const Record& record) {
  Strings titles;
  for (const ReflectionFinding& finding : findings_about(reflections, record.id, record.namespace_name)) {
    titles.push_back(finding.title);
  }
  sort_unique(titles);
  keep_first(titles, kMostReflectionReferences);
  return titles;
}

ItemTrace item_trace(const HitTrace* trace, float score) {
  ItemTrace traced;
  if (trace) static_cast<HitTrace&>(traced) = *trace;
  traced.rerank_delta = score - traced.pre_rerank_score;
  traced.final_score = score;
  return traced;
}

}  // namespace

std::vector<ReflectionFinding> findings_about(const std::vector<ReflectionSummary>& summaries,
                                              std::string_view record_id, std::string_view namespace_name) {
  std::vector<ReflectionFinding> found;
  for (const ReflectionSummary& summary : summaries) {
    for (const ReflectionFinding& finding : summary.findings) {
      if (contains(finding.related_ids, record_id) || finding.namespace_name == namespace_name) {
        found.push_back(finding);
      }
    }
  }
  return found;
}

bool depends_on_contradiction(bool has_unresolved_evidence, float conflict_mass) {
  return conflict_mass > 0.0f || has_unresolved_evidence;
}

std::optional<std::string> contradiction_note(bool has_unresolved_evidence, float conflict_mass) {
  if (depends_on_contradiction(has_unresolved_evidence, conflict_mass)) {
    return "This answer should acknowledge conflicting or unresolved evidence.";
  }
  return std::nullopt;
}

std::optional<std::string> unresolved_evidence_note(uint64_t policy_hint_count, bool has_unresolved_evidence) {
  if (!has_unresolved_evidence) return std::nullopt;
  if (policy_hint_count != 0) return "This recommendation depends on unresolved evidence.";
  return "This memory is linked to unstable or conflicting evidence.";
}

std::string recommended_framing(bool has_unresolved_evidence, bool is_high_significance) {
  if (has_unresolved_evidence) return "State the useful evidence, then explicitly note uncertainty or conflict.";
  if (is_high_significance) return "State the answer confidently and note that this memory is high-significance.";
  return "State the answer directly without anthropomorphic language.";
}

ExplanationItem build_answer_support(const ExplanationSources& sources, uint64_t rank, const Record& record,
                                     float score, const HitTrace* trace) {
  ExplanationItem item;
  const Belief* belief = belief_for_record(sources.views.beliefs, record.id);
  if (belief) {
    item.belief = summary_of(*belief);
    item.has_unresolved_evidence = item.belief->has_unresolved_evidence;
    item.contradiction_dependency = depends_on_contradiction(item.has_unresolved_evidence, belief->conflict_mass);
  }
  item.concepts = concepts_of(sources.views.concepts, record, belief);
  item.causal_patterns = causal_patterns_of(sources.views.causal, sources.corrections, record, belief);
  item.policy_hints = policy_hints_of(sources.views.policies, record, belief);
  item.honesty_note = unresolved_evidence_note(item.policy_hints.size(), item.has_unresolved_evidence);
  if (record.caused_by_id) {
    item.because_record_id = record.caused_by_id;
    item.because_preview = cause_preview(sources, *record.caused_by_id);
  }
  item.salience_explanation = salience_explanation(record);
  item.reflection_references = reflection_references(sources.reflections, record);

  AnswerSupport& support = item.answer_support;
  support.significance_phrase = item.salience_explanation;
  support.uncertainty_phrase = item.honesty_note;
  if (belief) support.contradiction_phrase = contradiction_note(item.has_unresolved_evidence, belief->conflict_mass);
  if (!item.reflection_references.empty()) {
    support.reflection_phrase =
        fmt::format("Recent reflection findings touching this area: {}.", join(item.reflection_references, ", "));
  }
  support.recommended_framing = recommended_framing(item.has_unresolved_evidence, record.salience >= kHighSalience);

  if (const auto reason = record.metadata_value(keys::kSalienceReason)) item.salience_reason = std::string(*reason);
  item.trace = item_trace(trace, score);
  item.rank = rank;
  item.score = score;
  item.record_id = record.id;
  item.namespace_name = record.namespace_name;
  item.salience = record.salience;
  item.content_preview = std::string(first_chars(record.content, kContentPreviewChars));
  return item;
}

}  // namespace vesk
