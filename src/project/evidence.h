#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/fields.h"

namespace vesk {

enum class VerificationStatus { Candidate, Corroborated, Verified, Contested, Superseded, Refuted };

// How far evidence may be used in an answer: what its caller allows, and what it is then admitted for.
enum class AnswerPermission { Cite, ContextOnly, Block };

constexpr auto describe(AnswerPermission) {
  return enumeration(plain_type("AnswerPermission"), {"cite", "context_only", "block"});
}

// Both ignore surrounding white space and ASCII case, and give nothing for a text that they do not know.
std::optional<VerificationStatus> parse_verification_status(std::string_view text);
std::optional<AnswerPermission> parse_answer_permission(std::string_view text);

// Evidence that is in doubt is blocked, and evidence that nothing has confirmed yet is not cited.
AnswerPermission admission_of(VerificationStatus status, AnswerPermission permission);

// A caller's claim that a finding rests on the bytes from `byte_start` up to `byte_end` of a document.
struct EvidenceClaim {
  std::string_view document_id;
  std::string_view revision_id;
  std::string_view source_bytes;
  uint64_t byte_start = 0;
  uint64_t byte_end = 0;
  std::string_view verification_status;
  std::string_view answer_permission;
  std::optional<uint32_t> page_start;
  std::optional<uint32_t> page_end;
};

struct EvidenceReceipt {
  AnswerPermission admission;
  bool integrity_valid = true;  // Both hashes are taken from the very bytes that came with the claim.
  std::string document_id;
  std::string revision_id;
  std::string content_hash;
  std::string span_hash;
  uint64_t byte_start = 0;
  uint64_t byte_end = 0;

  static constexpr TypeInfo kInfo = plain_type("EvidenceReceipt");
  static constexpr auto fields() {
    return std::tuple{field("admission", &EvidenceReceipt::admission),
                      field("integrity_valid", &EvidenceReceipt::integrity_valid),
                      field("document_id", &EvidenceReceipt::document_id),
                      field("revision_id", &EvidenceReceipt::revision_id),
                      field("content_hash", &EvidenceReceipt::content_hash),
                      field("span_hash", &EvidenceReceipt::span_hash),
                      field("byte_start", &EvidenceReceipt::byte_start),
                      field("byte_end", &EvidenceReceipt::byte_end)};
  }
};

// Hashes the document and the span with SHA-256 and decides the admission. Throws for a claim that is malformed.
EvidenceReceipt examine_evidence(const EvidenceClaim& claim);

}  // namespace vesk
