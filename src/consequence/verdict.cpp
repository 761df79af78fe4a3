#include "consequence/verdict.h"

#include "base/text.h"
#include "consequence/unit.h"
#include "record/conventions.h"
#include "table/record_table.h"

namespace vesk {
namespace {

using enum ConsequencePolarity;

struct Advice {
  std::string_view hint;
  std::string_view reason;
};

Advice advice_for(ConsequencePolarity verdict) {
  if (verdict == Refutes) return {"avoid", "Prior lived consequence refuted this action in this situation."};
  if (verdict == Supports) return {"prefer", "Prior lived consequence supported this action in this situation."};
  return {"verify_first", "No lived consequence is available; verify before treating this as known."};
}

}  // namespace

ConsequenceVerdict consequence_verdict_counts(const RecordTable& table, std::string_view situation,
                                              std::string_view action, std::optional<std::string_view> namespace_name) {
  ConsequenceVerdict counts;
  for (const Slot slot : table.labels().with_role(Role::ConsequencePair, consequence_pair_key(situation, action))) {
    const Record& record = table.at(slot);
    if (namespace_name && record.namespace_name != *namespace_name) continue;
    const auto polarity = consequence_polarity_of(record);
    counts.supports += polarity == Supports;
    counts.refutes += polarity == Refutes;
    counts.inconclusive += polarity == Inconclusive;
  }
  return counts;
}

ConsequencePolicyHint hint_for_verdict(const ConsequenceVerdict& counts, std::string_view situation,
                                       std::string_view action) {
  const Advice advice = advice_for(counts.verdict());
  return {.situation = std::string(trim(situation)),
          .action = std::string(trim(action)),
          .hint = advice.hint,
          .reason = advice.reason,
          .verdict = counts.verdict_text(),
          .supports = counts.supports,
          .refutes = counts.refutes,
          .requires_evidence = counts.abstain(),
          .should_block = counts.refutes > 0,
          .scar = counts.refutes > 0 && counts.supports > 0};
}

}  // namespace vesk
