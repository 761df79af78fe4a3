#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "consequence/polarity.h"

namespace vesk {

class RecordTable;

// The consequence units of one situation and action, counted by their polarity.
struct ConsequenceVerdict {
  uint64_t supports = 0;
  uint64_t refutes = 0;
  uint64_t inconclusive = 0;

  // One refutation outweighs any amount of support, so that repetition cannot bury it.
  ConsequencePolarity verdict() const {
    if (refutes > 0) return ConsequencePolarity::Refutes;
    return supports > 0 ? ConsequencePolarity::Supports : ConsequencePolarity::Inconclusive;
  }
  std::string_view verdict_text() const { return polarity_text(verdict()); }
  bool abstain() const { return verdict() == ConsequencePolarity::Inconclusive; }

  static constexpr TypeInfo kInfo = plain_type("ConsequenceVerdict");
  static constexpr auto fields() {
    return std::tuple{python_field("verdict", &ConsequenceVerdict::verdict_text),
                      field("supports", &ConsequenceVerdict::supports), field("refutes", &ConsequenceVerdict::refutes),
                      field("inconclusive", &ConsequenceVerdict::inconclusive),
                      python_field("abstain", &ConsequenceVerdict::abstain)};
  }
};

// Surrounding white space and ASCII case do not matter. Without a namespace, every namespace counts.
ConsequenceVerdict consequence_verdict_counts(const RecordTable& table, std::string_view situation,
                                              std::string_view action, std::optional<std::string_view> namespace_name);

struct ConsequencePolicyHint {
  std::string situation;
  std::string action;
  std::string_view hint;
  std::string_view reason;
  std::string_view verdict;
  uint64_t supports = 0;
  uint64_t refutes = 0;
  bool requires_evidence = false;
  bool should_block = false;
  bool scar = false;

  static constexpr TypeInfo kInfo =
      result_class("ConsequencePolicyHint",
                   "A runtime decision derived from the scar-protected consequence verdict for a\n"
                   "`(situation, action)` pair. This is the actionable form of a verdict: an\n"
                   "agent reads `hint` / `should_block` / `requires_evidence` before acting.\n"
                   "\n"
                   "Field names and the `hint` vocabulary (`avoid` / `prefer` / `verify_first`)\n"
                   "are chosen to match what consuming agents expect, so the SDK can serve a\n"
                   "`policy_hint` directly instead of every agent re-deriving it from the verdict.");
  static constexpr auto fields() {
    using Hint = ConsequencePolicyHint;
    return std::tuple{
        field("situation", &Hint::situation),
        field("action", &Hint::action),
        field("hint", &Hint::hint).documented("One of: `avoid` | `prefer` | `verify_first`."),
        field("reason", &Hint::reason).documented("Human-readable, LLM-free explanation of why this hint was chosen."),
        field("verdict", &Hint::verdict)
            .documented("`supports` | `refutes` | `inconclusive` — the underlying verdict."),
        field("supports", &Hint::supports),
        field("refutes", &Hint::refutes),
        field("requires_evidence", &Hint::requires_evidence)
            .documented("True when the action has no lived consequence yet (verify before relying)."),
        field("should_block", &Hint::should_block)
            .documented("True when a lived refutation says the agent should NOT take this action."),
        field("scar", &Hint::scar)
            .documented("True when a refutation survived later supporting frequency (gaslight guard\n"
                        "fired): the world's \"no\" outranks the model's repeated \"yes\".")};
  }
};

// A hint as `policy_hint` hands it out.
struct ConsequencePolicyHintDict : ConsequencePolicyHint {
  static constexpr TypeInfo kInfo = plain_type("ConsequencePolicyHintDict");
};

ConsequencePolicyHint hint_for_verdict(const ConsequenceVerdict& counts, std::string_view situation,
                                       std::string_view action);

}  // namespace vesk
