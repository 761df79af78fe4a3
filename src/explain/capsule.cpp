#include "explain/capsule.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/hash.h"
#include "base/json.h"
#include "base/number.h"
#include "base/text.h"
#include "project/evidence.h"
#include "record/conventions.h"

namespace vesk {
namespace {

// By category: a refutation outranks anything that a large overlap with the purpose can add.
constexpr uint64_t kBasePriority[] = {1000000000, 900000000, 800000000, 750000000, 650000000,
                                      600000000,  550000000, 500000000, 400000000};
// So the overlap's share stays below the gap between two categories.
constexpr uint64_t kMostCountedOverlap = 999;
constexpr uint64_t kOverlapWeight = 10000;
constexpr uint64_t kSalienceWeight = 10;
constexpr float kFixedPointScale = 1000.0f;

constexpr std::string_view kGoalTags[] = {"goal", "task", "todo", "mission", "active-goal", "scheduled-task"};
constexpr std::string_view kOutcomeTags[] = {"outcome-failure", "outcome", "failure", "autonomous-outcome"};
constexpr std::string_view kClosingStatuses[] = {"done", "closed", "completed", "cancelled"};
constexpr std::string_view kContradiction = "contradiction";
constexpr size_t kShortestWord = 2;

constexpr uint64_t kDefaultCeiling = 32768;
// Below this many tokens, no entry fits beside its framing.
constexpr uint64_t kLeastRoom = 25;
constexpr uint64_t kFramingTokens = 16;
constexpr uint64_t kCharsPerToken = 4;
// A cut entry gives up this many characters, so that it costs exactly the room that is left.
constexpr uint64_t kCutEntrySlack = 64;
constexpr std::string_view kEllipsis = "\u2026";

bool has_any_tag(const Record& record, const auto& wanted) {
  return std::ranges::any_of(record.tags, [&](const std::string& tag) { return contains(wanted, tag); });
}

// Research evidence that may not be used, and records that a newer version replaced.
bool is_barred(const Record& record) {
  if (record.metadata.empty()) return false;
  const auto permission = record.metadata_value("answer_permission");
  if (permission && parse_answer_permission(*permission) == AnswerPermission::Block) return true;
  const auto admission = record.metadata_value("admission");
  if (admission && ascii_lower(trim(*admission)) == "block") return true;
  const auto status = record.metadata_value("verification_status");
  if (status && parse_verification_status(*status) == VerificationStatus::Superseded) return true;
  return record.metadata_value(keys::kSupersededBy).has_value();
}

// A goal that is done no longer needs attention. The status is taken as it stands, without trimming.
bool is_closed(const Record& record) {
  auto status = record.metadata_value(keys::kStatus);
  if (!status) status = record.metadata_value(keys::kProjectStatus);
  return status && contains(kClosingStatuses, ascii_lower(*status));
}

std::optional<CapsuleCategory> category_of(const Record& record, size_t overlap) {
  using enum CapsuleCategory;
  if (record.has_tag(tags::kConsequenceRefute)) return RefutationScar;
  if (record.has_tag(tags::kConsequenceInconclusive) && !record.has_tag(tags::kConsequenceSupport)) {
    return EvidenceDebt;
  }
  if (!is_closed(record) && has_any_tag(record, kGoalTags)) return ActiveGoal;
  if (record.semantic_type == kContradiction || record.has_tag(kContradiction)) return Contradiction;
  if (has_any_tag(record, kOutcomeTags)) return Outcome;
  if (record.semantic_type == "decision" || record.level == Level::Decisions) return Decision;
  if (record.level == Level::Identity) return Identity;
  if (record.level == Level::Domain) return Domain;
  if (overlap >= 1) return PurposeRelevant;
  return std::nullopt;
}

size_t purpose_overlap(const Record& record, const StringSet& purpose_tokens) {
  const std::string text = fmt::format("{} {} {}", record.content, join(record.tags, " "), record.semantic_type);
  return count_common(capsule_word_tokens(text), purpose_tokens);
}

float finite_or_zero(float value) { return std::isfinite(value) ? value : 0.0f; }

// A unit value as thousandths, rounded half away from zero.
uint64_t thousandths(float value) {
  return static_cast<uint64_t>(std::lround(kFixedPointScale * clamp_unit(finite_or_zero(value))));
}

uint64_t priority_of(const Record& record, CapsuleCategory category, size_t overlap) {
  const uint64_t counted_overlap = std::min<uint64_t>(overlap, kMostCountedOverlap);
  return kBasePriority[static_cast<size_t>(category)] + kOverlapWeight * counted_overlap +
         kSalienceWeight * thousandths(record.salience) + thousandths(record.confidence);
}

// Higher priority first, then newer, then by id. Records come from a file that holds no NaN; one would count as
// equal in age.
bool is_more_pressing(const CapsuleCandidate& a, const CapsuleCandidate& b) {
  if (a.priority != b.priority) return a.priority > b.priority;
  const double a_created = a.record->created_at;
  const double b_created = b.record->created_at;
  if (a_created > b_created) return true;
  if (b_created > a_created) return false;
  return a.record->id < b.record->id;
}

uint64_t token_estimate(std::string_view text) {
  return std::max<uint64_t>(1, (count_chars(text) + kCharsPerToken - 1) / kCharsPerToken);
}

// The content, or its start and an ellipsis, in at most `limit` characters.
std::string fitted_content(std::string_view content, uint64_t limit) {
  if (count_chars(content) <= limit) return std::string(content);
  return std::string(first_chars(content, limit - 1)) + std::string(kEllipsis);
}

CapsuleEntry entry_of(const CapsuleCandidate& candidate, std::string content) {
  const Record& record = *candidate.record;
  const uint64_t tokens = token_estimate(content);
  return {record.id,
          std::move(content),
          record.source_type,
          record.semantic_type,
          candidate.selection_reasons,
          tokens,
          finite_or_zero(record.confidence),
          finite_or_zero(record.strength),
          finite_or_zero(record.salience),
          record.level,
          candidate.category};
}

// Admits candidates in order while room is left. Returns the room left.
uint64_t fill(std::vector<CapsuleEntry>& entries, const std::vector<CapsuleCandidate>& candidates, uint64_t room) {
  for (const CapsuleCandidate& candidate : candidates) {
    if (room < kLeastRoom) break;
    CapsuleEntry entry =
        entry_of(candidate, fitted_content(candidate.record->content, kCharsPerToken * room - kCutEntrySlack));
    if (trim(entry.content).empty()) continue;
    room -= entry.estimated_tokens + kFramingTokens;
    entries.push_back(std::move(entry));
  }
  return room;
}

uint64_t count_of(const std::vector<CapsuleCandidate>& candidates, CapsuleCategory category) {
  return std::ranges::count(candidates, category, &CapsuleCandidate::category);
}

std::string hash_of(const ContextCapsule& capsule) {
  std::string text;
  JsonWriter json(text, {.indented = false, .exponent_sign = ExponentSign::NegativeOnly});
  json.begin_array();
  write_json(json, capsule.namespace_name);
  write_json(json, capsule.purpose);
  write_json(json, capsule.token_budget);
  write_json(json, capsule.estimated_tokens);
  write_json(json, capsule.source_record_count);
  write_json(json, capsule.entries);
  write_json(json, capsule.omitted_count);
  write_json(json, capsule.refutation_count);
  write_json(json, capsule.evidence_debt_count);
  write_json(json, capsule.contradiction_count);
  json.end_array();
  return sha256_hex(text);
}

}  // namespace

StringSet capsule_word_tokens(std::string_view text) {
  StringSet words;
  for (const std::string_view run : runs_of(text, is_alphanumeric)) {
    if (count_chars(run) >= kShortestWord) words.insert(to_lower(run));
  }
  return words;
}

std::optional<CapsuleCandidate> classify_capsule_candidate(const Record& record, const StringSet& purpose_tokens) {
  if (is_barred(record)) return std::nullopt;
  const size_t overlap = purpose_overlap(record, purpose_tokens);
  const std::optional<CapsuleCategory> category = category_of(record, overlap);
  if (!category) return std::nullopt;

  Strings reasons{std::string(variant_name(*category))};
  if (overlap >= 1) reasons.push_back(fmt::format("purpose_overlap:{}", overlap));
  if (record.salience > 0.0f) reasons.push_back(fmt::format("salience:{:.3f}", record.salience));
  return CapsuleCandidate{std::move(reasons), &record, priority_of(record, *category, overlap), *category};
}

ContextCapsule build_capsule(const RecordTable& table, std::string_view purpose, uint64_t token_budget,
                             std::string_view namespace_name) {
  fail_on(validate_namespace(namespace_name), ErrorKind::Value);
  if (trim(purpose).empty()) fail(ErrorKind::Value, "context capsule purpose must not be empty");

  ContextCapsule capsule;
  capsule.namespace_name = namespace_name;
  capsule.purpose = purpose;
  const uint64_t room = std::min(token_budget, kDefaultCeiling);
  capsule.token_budget = token_budget == 0 ? 1 : room;

  const StringSet purpose_tokens = capsule_word_tokens(purpose);
  const std::span<const Slot> slots = table.labels().with_role(Role::Namespace, namespace_name);
  capsule.source_record_count = slots.size();
  std::vector<CapsuleCandidate> candidates;
  for (const Slot slot : slots) {
    if (auto candidate = classify_capsule_candidate(table.at(slot), purpose_tokens)) {
      candidates.push_back(std::move(*candidate));
    }
  }
  std::ranges::sort(candidates, is_more_pressing);
  capsule.refutation_count = count_of(candidates, CapsuleCategory::RefutationScar);
  capsule.evidence_debt_count = count_of(candidates, CapsuleCategory::EvidenceDebt);
  capsule.contradiction_count = count_of(candidates, CapsuleCategory::Contradiction);

  if (capsule.token_budget >= kLeastRoom) capsule.estimated_tokens = room - fill(capsule.entries, candidates, room);
  capsule.omitted_count = candidates.size() - capsule.entries.size();
  capsule.capsule_hash = hash_of(capsule);
  return capsule;
}

}  // namespace vesk
