#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/containers.h"
#include "base/fields.h"

// The last knowledge layer. A hint turns one strong causal pattern into advice about the action behind its cause.
namespace vesk {

enum class PolicyActionKind : uint8_t { Prefer, Recommend, VerifyFirst, Avoid, Warn };

constexpr auto describe(PolicyActionKind) {
  return enumeration(plain_type("PolicyActionKind"), {"Prefer", "Recommend", "VerifyFirst", "Avoid", "Warn"});
}

// As dicts and reports spell it.
constexpr std::string_view lower_name(PolicyActionKind kind) {
  return std::array{"prefer", "recommend", "verify_first", "avoid", "warn"}[static_cast<size_t>(kind)];
}

// As hint keys and surfaced hints spell it.
constexpr std::string_view action_word(PolicyActionKind kind) {
  return kind == PolicyActionKind::VerifyFirst ? "verify" : lower_name(kind);
}

constexpr bool is_encouraging(PolicyActionKind kind) {
  return kind == PolicyActionKind::Prefer || kind == PolicyActionKind::Recommend;
}

enum class PolicyHintState : uint8_t {
  Candidate,
  Stable,
  Suppressed,  // A stronger hint says the opposite.
  Rejected,
};

constexpr auto describe(PolicyHintState) {
  return enumeration(plain_type("PolicyHintState"), {"Candidate", "Stable", "Suppressed", "Rejected"});
}

constexpr std::string_view lower_name(PolicyHintState state) {
  return std::array{"candidate", "stable", "suppressed", "rejected"}[static_cast<size_t>(state)];
}

struct PolicyHint {
  std::string id;   // Derived from the key, so the same advice keeps it from cycle to cycle.
  std::string key;  // "namespace:action word:pattern key"
  std::string namespace_name;
  std::string domain;  // The commonest tags of the cause records; empty when they have none.
  PolicyActionKind action_kind = PolicyActionKind::Warn;
  std::string recommendation;
  Strings trigger_causal_ids;
  Strings trigger_concept_ids;
  Strings trigger_belief_ids;
  Strings supporting_record_ids;  // The causes, then the effects.
  Strings cause_record_ids;
  float confidence = 0;
  float utility_score = 0;
  float risk_score = 0;
  float policy_strength = 0;
  PolicyHintState state = PolicyHintState::Candidate;
  double last_updated = 0;

  bool is_active() const { return state == PolicyHintState::Candidate || state == PolicyHintState::Stable; }
  // No name means every namespace.
  bool is_in(std::optional<std::string_view> name) const { return !name || namespace_name == *name; }

  // The file and the dict differ in where the state stands and in how they spell the enumerations.
  static constexpr TypeInfo kInfo = plain_type("PolicyHint");
  static constexpr auto fields() {
    using H = PolicyHint;
    return std::tuple{field("id", &H::id),
                      field("key", &H::key),
                      field("namespace", &H::namespace_name),
                      field("domain", &H::domain),
                      json_field("action_kind", &H::action_kind),
                      python_field("action_kind", [](const H& hint) { return lower_name(hint.action_kind); }),
                      field("recommendation", &H::recommendation),
                      python_field("state", [](const H& hint) { return lower_name(hint.state); }),
                      field("trigger_causal_ids", &H::trigger_causal_ids),
                      field("trigger_concept_ids", &H::trigger_concept_ids),
                      field("trigger_belief_ids", &H::trigger_belief_ids),
                      field("supporting_record_ids", &H::supporting_record_ids),
                      field("cause_record_ids", &H::cause_record_ids),
                      field("confidence", &H::confidence),
                      field("utility_score", &H::utility_score),
                      field("risk_score", &H::risk_score),
                      field("policy_strength", &H::policy_strength),
                      json_field("state", &H::state),
                      field("last_updated", &H::last_updated)};
  }
};

// The whole layer, as policies.cog holds it. Every maintenance cycle builds it anew.
struct PolicyEngine {
  SortedMap<PolicyHint> hints;  // By id, whatever their state.
  StringMap key_index;          // From key to id.

  static constexpr TypeInfo kInfo = plain_type("PolicyEngine");
  static constexpr auto fields() {
    return std::tuple{field("hints", &PolicyEngine::hints), field("key_index", &PolicyEngine::key_index)};
  }
};

}  // namespace vesk
