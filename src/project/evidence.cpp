#include "project/evidence.h"

#include "base/error.h"
#include "base/hash.h"
#include "base/text.h"

namespace vesk {
namespace {

std::string_view span_of(const EvidenceClaim& claim) {
  if (claim.byte_end < claim.byte_start || claim.byte_end > claim.source_bytes.size()) {
    fail("source span is outside document bounds");
  }
  if (claim.byte_start == claim.byte_end) fail("source span must not be empty");
  return claim.source_bytes.substr(claim.byte_start, claim.byte_end - claim.byte_start);
}

void check_pages(const EvidenceClaim& claim) {
  if (claim.page_start.has_value() != claim.page_end.has_value() || claim.page_start > claim.page_end) {
    fail("page_start and page_end must be present together and ordered");
  }
}

}  // namespace

std::optional<VerificationStatus> parse_verification_status(std::string_view text) {
  const std::string word = ascii_lower(trim(text));
  if (word == "candidate") return VerificationStatus::Candidate;
  if (word == "corroborated") return VerificationStatus::Corroborated;
  if (word == "verified") return VerificationStatus::Verified;
  if (word == "contested") return VerificationStatus::Contested;
  if (word == "superseded") return VerificationStatus::Superseded;
  if (word == "refuted") return VerificationStatus::Refuted;
  return std::nullopt;
}

std::optional<AnswerPermission> parse_answer_permission(std::string_view text) {
  const std::string word = ascii_lower(trim(text));
  if (word == "cite") return AnswerPermission::Cite;
  if (word == "context_only" || word == "context-only") return AnswerPermission::ContextOnly;
  if (word == "block" || word == "blocked") return AnswerPermission::Block;
  return std::nullopt;
}

AnswerPermission admission_of(VerificationStatus status, AnswerPermission permission) {
  using enum VerificationStatus;
  if (status == Corroborated || status == Verified) return permission;
  if (status == Candidate && permission != AnswerPermission::Block) return AnswerPermission::ContextOnly;
  return AnswerPermission::Block;
}

EvidenceReceipt examine_evidence(const EvidenceClaim& claim) {
  const auto status = parse_verification_status(claim.verification_status);
  if (!status) fail(ErrorKind::Value, "invalid verification_status");
  const auto permission = parse_answer_permission(claim.answer_permission);
  if (!permission) fail(ErrorKind::Value, "invalid answer_permission");
  const std::string_view span = span_of(claim);
  check_pages(claim);

  return {.admission = admission_of(*status, *permission),
          .document_id = std::string(claim.document_id),
          .revision_id = std::string(claim.revision_id),
          .content_hash = sha256_hex(claim.source_bytes),
          .span_hash = sha256_hex(span),
          .byte_start = claim.byte_start,
          .byte_end = claim.byte_end};
}

}  // namespace vesk
