#pragma once

#include <optional>
#include <string>
#include <vector>

#include "explain/answer_support.h"

namespace vesk {

struct ProvenanceChain;

// The explanation that the chain alone supports: its links and its belief, without a score, a significance or
// findings.
ExplanationItem item_of_chain(const ProvenanceChain& chain);

// A record's explanation told as plain steps and one sentence: the record, its cause, its belief, the concepts,
// patterns and hints that rest on it, its significance, recent findings and the honesty note. Only the record's
// own cause is followed, so a chain cannot loop.
struct ProvenanceChain {
  std::string record_id;
  std::string namespace_name;
  std::string content_preview;
  std::vector<ConceptReference> concepts;
  std::vector<CausalPatternReference> causal_patterns;
  std::vector<PolicyHintReference> policy_hints;
  Strings steps;
  std::string narrative;
  std::optional<std::string> because_record_id;
  std::optional<std::string> because_preview;
  std::optional<BeliefSummary> belief;
  double build_latency_ms = 0;  // What building the explanation took.

  static constexpr TypeInfo kInfo = plain_type("ProvenanceChain");
  static constexpr auto fields() {
    using C = ProvenanceChain;
    return std::tuple{python_field("record_id", &C::record_id),
                      python_field("namespace", &C::namespace_name),
                      python_field("content_preview", &C::content_preview),
                      python_field("build_latency_ms", &C::build_latency_ms),
                      python_field("because_record_id", &C::because_record_id),
                      python_field("because_preview", &C::because_preview),
                      python_field("narrative", &C::narrative),
                      python_field("steps", &C::steps),
                      python_field("details", &item_of_chain)};
  }
};

ProvenanceChain build_explanation_narrative(const ExplanationItem& item, double build_latency_ms);

}  // namespace vesk
