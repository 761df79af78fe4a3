#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "policy/policy_engine.h"

namespace vesk {

struct SurfacedPolicyHint {
  std::string id;
  std::string state;
  std::string action_kind;
  std::string namespace_name;
  std::string domain;
  std::string recommendation;
  float policy_strength = 0;
  float confidence = 0;
  float risk_score = 0;
  Strings trigger_causal_ids;
  Strings trigger_concept_ids;
  Strings trigger_belief_ids;
  Strings supporting_record_ids;

  static constexpr TypeInfo kInfo = result_class("SurfacedPolicyHint",
                                                 "A filtered, stable, user-facing advisory hint.\n"
                                                 "This is the external contract — decoupled from internal PolicyHint.");
  static constexpr auto fields() {
    using Hint = SurfacedPolicyHint;
    return std::tuple{
        field("id", &Hint::id).documented("Hint identifier."),
        field("state", &Hint::state).documented(R"(Lifecycle state ("stable" or "candidate").)"),
        field("action_kind", &Hint::action_kind)
            .documented(R"(Advisory action kind ("prefer", "recommend", "verify_first", "avoid", "warn").)"),
        field("namespace", &Hint::namespace_name).documented("Namespace this hint belongs to."),
        field("domain", &Hint::domain).documented("Domain/topic of the hint."),
        field("recommendation", &Hint::recommendation).documented("Human-readable recommendation text."),
        field("policy_strength", &Hint::policy_strength).documented("Composite policy strength score."),
        field("confidence", &Hint::confidence).documented("Aggregated confidence from beliefs."),
        field("risk_score", &Hint::risk_score).documented("Risk signal (higher = more negative outcome weight)."),
        field("trigger_causal_ids", &Hint::trigger_causal_ids)
            .documented("Causal pattern IDs that triggered this hint."),
        field("trigger_concept_ids", &Hint::trigger_concept_ids).documented("Concept IDs that support this hint."),
        field("trigger_belief_ids", &Hint::trigger_belief_ids).documented("Belief IDs that support this hint."),
        field("supporting_record_ids", &Hint::supporting_record_ids).documented("Record IDs (transitive provenance).")};
  }
};

// The advice that is fit to show, of one namespace or of all, strongest first: never more than 10, nor more than 3
// of one domain, and nothing twice.
std::vector<SurfacedPolicyHint> surfaced_policy_hints(const PolicyEngine& layer,
                                                      std::optional<std::string_view> namespace_name,
                                                      std::optional<uint64_t> limit);

// Strongest first: 20 unless a limit is given, and never more than 100.
std::vector<PolicyHint> list_policy_hints_by_state(const PolicyEngine& layer, PolicyHintState state,
                                                   std::optional<std::string_view> namespace_name,
                                                   std::optional<uint64_t> limit);

}  // namespace vesk
