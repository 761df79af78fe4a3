#include "explain/provenance_chain.h"

#include <fmt/format.h>

namespace vesk {
namespace {

// A cause is quoted in a step only this far; the chain keeps the whole preview.
constexpr size_t kQuotedCauseChars = 80;

template <class Entries, class Entry>
std::string bracketed(const Entries& entries, Entry entry) {
  Strings texts;
  for (const auto& each : entries) texts.push_back(entry(each));
  return fmt::format("[{}]", join(texts, ", "));
}

// The steps and the parts of the narrative, added in pairs or alone.
class Narration {
 public:
  void add(std::string step, std::string part) {
    steps.push_back(std::move(step));
    parts.push_back(std::move(part));
  }

  Strings steps;
  Strings parts;
};

void tell_belief(Narration& told, const BeliefSummary& belief) {
  told.add(fmt::format("belief {} is {} at confidence {:.2f}", belief.id, belief.state, belief.confidence),
           fmt::format("it maps to belief {} ({}, confidence {:.2f})", belief.id, belief.state, belief.confidence));
  if (!belief.has_unresolved_evidence) return;
  told.add(
      fmt::format("belief {} carries unresolved evidence (volatility {:.2f}, conflict {:.2f}, support {:.2f})",
                  belief.id, belief.volatility, belief.conflict_mass, belief.support_mass),
      fmt::format("that belief remains epistemically unstable (volatility {:.2f}, conflict {:.2f}, support {:.2f})",
                  belief.volatility, belief.conflict_mass, belief.support_mass));
}

std::string pattern_step(const CausalPatternReference& pattern) {
  std::string step = fmt::format("causal pattern {} ({}) is {} with strength {:.2f}", pattern.id, pattern.key,
                                 pattern.state, pattern.causal_strength);
  if (pattern.invalidation_reason) step += fmt::format("; invalidated because {}", *pattern.invalidation_reason);
  if (!pattern.corrections.empty()) {
    const CorrectionEntry& last = pattern.corrections.back();
    step += fmt::format("; last correction {} at {}", last.operation, last.time_iso);
  }
  return step;
}

void tell_layers(Narration& told, const ExplanationItem& item) {
  for (const ConceptReference& concept_reference : item.concepts) {
    told.steps.push_back(fmt::format("concept {} ({}) is {} at confidence {:.2f}", concept_reference.id,
                                     concept_reference.key, concept_reference.state, concept_reference.confidence));
  }
  if (!item.concepts.empty()) {
    told.parts.push_back("it participates in concepts " +
                         bracketed(item.concepts, [](const ConceptReference& each) { return each.key; }));
  }

  for (const CausalPatternReference& pattern : item.causal_patterns) told.steps.push_back(pattern_step(pattern));
  if (!item.causal_patterns.empty()) {
    told.parts.push_back("it appears in causal patterns " +
                         bracketed(item.causal_patterns, [](const CausalPatternReference& each) {
                           if (!each.invalidation_reason) return each.key;
                           return fmt::format("{}[invalidated:{}]", each.key, *each.invalidation_reason);
                         }));
  }

  for (const PolicyHintReference& hint : item.policy_hints) {
    told.steps.push_back(fmt::format("policy hint {} ({}) is {} as {} with strength {:.2f}", hint.id, hint.key,
                                     hint.state, hint.action_kind, hint.policy_strength));
  }
  if (!item.policy_hints.empty()) {
    told.parts.push_back("it supports policy hints " +
                         bracketed(item.policy_hints, [](const PolicyHintReference& each) {
                           return fmt::format("{}:{}", each.action_kind, each.key);
                         }));
  }
}

}  // namespace

ProvenanceChain build_explanation_narrative(const ExplanationItem& item, double build_latency_ms) {
  Narration told;
  told.add(fmt::format("record {} in namespace {}", item.record_id, item.namespace_name),
           fmt::format("Record {} surfaced in namespace {}", item.record_id, item.namespace_name));
  if (item.because_record_id) {
    std::string step = fmt::format("caused_by {}", *item.because_record_id);
    if (item.because_preview)
      step += fmt::format(" from \"{}\"", first_chars(*item.because_preview, kQuotedCauseChars));
    told.add(std::move(step), fmt::format("because it points to source record {}", *item.because_record_id));
  }
  if (item.belief) tell_belief(told, *item.belief);
  tell_layers(told, item);
  if (item.salience_explanation) told.add(*item.salience_explanation, *item.salience_explanation);
  if (!item.reflection_references.empty()) {
    const std::string references = bracketed(item.reflection_references, [](const std::string& each) { return each; });
    told.add("related reflection findings " + references, "recent reflection findings reference it " + references);
  }
  if (item.honesty_note) told.add(*item.honesty_note, *item.honesty_note);

  return {
      item.record_id,         item.namespace_name,  item.content_preview,  item.concepts,
      item.causal_patterns,   item.policy_hints,    std::move(told.steps), fmt::format("{}.", join(told.parts, "; ")),
      item.because_record_id, item.because_preview, item.belief,           build_latency_ms};
}

ExplanationItem item_of_chain(const ProvenanceChain& chain) {
  ExplanationItem item;
  item.record_id = chain.record_id;
  item.namespace_name = chain.namespace_name;
  item.content_preview = chain.content_preview;
  item.because_record_id = chain.because_record_id;
  item.because_preview = chain.because_preview;
  item.concepts = chain.concepts;
  item.causal_patterns = chain.causal_patterns;
  item.policy_hints = chain.policy_hints;
  item.belief = chain.belief;
  if (chain.belief) {
    item.has_unresolved_evidence = chain.belief->has_unresolved_evidence;
    item.contradiction_dependency = depends_on_contradiction(item.has_unresolved_evidence, chain.belief->conflict_mass);
    item.answer_support.contradiction_phrase =
        contradiction_note(item.has_unresolved_evidence, chain.belief->conflict_mass);
  }
  item.honesty_note = unresolved_evidence_note(chain.policy_hints.size(), item.has_unresolved_evidence);
  item.answer_support.uncertainty_phrase = item.honesty_note;
  item.answer_support.recommended_framing = recommended_framing(item.has_unresolved_evidence, false);
  return item;
}

}  // namespace vesk
