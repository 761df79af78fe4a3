#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/containers.h"
#include "base/fields.h"
#include "table/record_table.h"

// A compact briefing of one namespace for a stated purpose: its records sorted into fixed categories, the most
// pressing first, as many as a token budget holds. The same records, purpose and budget give the same capsule.
namespace vesk {

enum class CapsuleCategory : uint8_t {
  RefutationScar,
  EvidenceDebt,
  ActiveGoal,
  Contradiction,
  Outcome,
  Decision,
  Identity,
  Domain,
  PurposeRelevant,
};

constexpr auto describe(CapsuleCategory) {
  return enumeration(plain_type("CapsuleCategory"), {"refutation_scar", "evidence_debt", "active_goal", "contradiction",
                                                     "outcome", "decision", "identity", "domain", "purpose_relevant"});
}

// The words of a text: runs of letters and numbers of any script, two characters or more, in lower case.
StringSet capsule_word_tokens(std::string_view text);

struct CapsuleCandidate {
  Strings selection_reasons;
  const Record* record = nullptr;  // Valid while the caller holds the records' read lock.
  uint64_t priority = 0;
  CapsuleCategory category = CapsuleCategory::PurposeRelevant;
};

// Nothing when the record's metadata bars it from answers, or it fits no category.
std::optional<CapsuleCandidate> classify_capsule_candidate(const Record& record, const StringSet& purpose_tokens);

struct CapsuleEntry {
  std::string record_id;
  std::string content;  // Cut to what the budget left, when it had to be.
  std::string source_type;
  std::string semantic_type;
  Strings selection_reasons;
  uint64_t estimated_tokens = 0;
  float confidence = 0;  // These three are 0 where the record's are not finite.
  float strength = 0;
  float salience = 0;
  Level level = Level::Working;
  CapsuleCategory category = CapsuleCategory::PurposeRelevant;

  // The JSON form is the one that the capsule's hash covers.
  static constexpr TypeInfo kInfo = plain_type("CapsuleEntry");
  static constexpr auto fields() {
    using E = CapsuleEntry;
    return std::tuple{field("record_id", &E::record_id),
                      field("category", &E::category),
                      field("content", &E::content),
                      field("source_type", &E::source_type),
                      field("semantic_type", &E::semantic_type),
                      json_field("level", &E::level),
                      python_field("level", [](const E& entry) { return display_name(entry.level); }),
                      field("confidence", &E::confidence),
                      field("strength", &E::strength),
                      field("salience", &E::salience),
                      field("estimated_tokens", &E::estimated_tokens),
                      field("selection_reasons", &E::selection_reasons)};
  }
};

struct ContextCapsule {
  std::string namespace_name;
  std::string purpose;  // As the caller gave it.
  uint64_t token_budget = 0;
  uint64_t estimated_tokens = 0;
  uint64_t source_record_count = 0;  // The namespace's records, before any was left out.
  uint64_t omitted_count = 0;        // Candidates that found no room.
  uint64_t refutation_count = 0;     // These three count candidates, whether they found room or not.
  uint64_t evidence_debt_count = 0;
  uint64_t contradiction_count = 0;
  std::string capsule_hash;  // SHA-256 of the whole selection.
  std::vector<CapsuleEntry> entries;

  static constexpr TypeInfo kInfo = plain_type("ContextCapsule");
  static constexpr auto fields() {
    using C = ContextCapsule;
    return std::tuple{field("namespace", &C::namespace_name),
                      field("purpose", &C::purpose),
                      field("token_budget", &C::token_budget),
                      field("estimated_tokens", &C::estimated_tokens),
                      field("source_record_count", &C::source_record_count),
                      field("omitted_count", &C::omitted_count),
                      field("refutation_count", &C::refutation_count),
                      field("evidence_debt_count", &C::evidence_debt_count),
                      field("contradiction_count", &C::contradiction_count),
                      field("capsule_hash", &C::capsule_hash),
                      field("entries", &C::entries)};
  }
};

// Throws a ValueError for a namespace that is not valid, then for a purpose that is only white space. The caller
// holds the records' read lock.
ContextCapsule build_capsule(const RecordTable& table, std::string_view purpose, uint64_t token_budget,
                             std::string_view namespace_name);

}  // namespace vesk
