#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/fields.h"
#include "review/correction_queue.h"
#include "review/correction_target.h"

// Corrections that an operator may want to make: beliefs that move too much or that patterns lean on while they are
// unsettled, patterns that keep meeting counterevidence, and hints that were suppressed or rejected. Past corrections
// of the same target raise the priority.
namespace vesk {

struct SuggestedCorrection {
  std::string target_kind;  // "belief", "causal_pattern" or "policy_hint"
  std::string target_id;
  std::string namespace_name;
  std::string reason_kind;
  std::string suggested_action;  // "Deprecate", "Invalidate" or "Retract"
  std::string reason_detail;
  float priority_score = 0;
  std::string severity;
  std::optional<std::string> supporting_record_id;  // One record that shows why.

  static constexpr TypeInfo kInfo = plain_type("SuggestedCorrection");
  static constexpr auto fields() {
    using S = SuggestedCorrection;
    return std::tuple{field("target_kind", &S::target_kind),
                      field("target_id", &S::target_id),
                      field("namespace", &S::namespace_name),
                      field("reason_kind", &S::reason_kind),
                      field("suggested_action", &S::suggested_action),
                      field("reason_detail", &S::reason_detail),
                      field("priority_score", &S::priority_score),
                      field("severity", &S::severity),
                      field("supporting_record_id", &S::supporting_record_id)};
  }
};

// How many suggestions a scan keeps: 10 unless the caller asks, and never more than 50.
uint64_t suggestion_limit(std::optional<uint64_t> asked);
// How many of the most urgent past corrections weigh on a scan that keeps `kept` suggestions.
uint64_t review_window(uint64_t kept);

// The `limit` most urgent suggestions, one for each target at most. `review` is the correction review queue cut to
// the review window. The caller holds the read guards of the records, the beliefs, the causal patterns and the policy
// hints.
std::vector<SuggestedCorrection> suggest_corrections(const KnowledgeViews& views,
                                                     std::span<const CorrectionReviewItem> review, uint64_t limit);

}  // namespace vesk
