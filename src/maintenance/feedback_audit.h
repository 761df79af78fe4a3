#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/fields.h"

namespace vesk {

// What one hint or pattern asked of one belief, and its share of what happened.
struct FeedbackAuditEntry {
  std::string belief_id;
  std::string source_kind;
  std::string source_id;
  std::string reason;
  float delta_requested = 0;
  float delta_applied = 0;
  float confidence_before = 0;
  float confidence_after = 0;
  float volatility_before = 0;
  float volatility_after = 0;
  float volatility_delta_applied = 0;
  float stability_before = 0;
  float stability_after = 0;
  float stability_delta_applied = 0;  // Feedback leaves stability alone, so this stays 0.

  static constexpr TypeInfo kInfo =
      result_class("FeedbackAuditEntry", "Single feedback audit event emitted by the belief feedback pass.");
  static constexpr auto fields() {
    using Entry = FeedbackAuditEntry;
    return std::tuple{field("belief_id", &Entry::belief_id),
                      field("source_kind", &Entry::source_kind),
                      field("source_id", &Entry::source_id),
                      field("reason", &Entry::reason),
                      field("delta_requested", &Entry::delta_requested),
                      field("delta_applied", &Entry::delta_applied),
                      field("confidence_before", &Entry::confidence_before),
                      field("confidence_after", &Entry::confidence_after),
                      field("volatility_before", &Entry::volatility_before),
                      field("volatility_after", &Entry::volatility_after),
                      field("volatility_delta_applied", &Entry::volatility_delta_applied),
                      field("stability_before", &Entry::stability_before),
                      field("stability_after", &Entry::stability_after),
                      field("stability_delta_applied", &Entry::stability_delta_applied)};
  }
};

struct FeedbackAuditReport {
  uint64_t beliefs_touched = 0;
  uint64_t beliefs_boosted = 0;
  uint64_t beliefs_dampened = 0;
  float net_confidence_delta = 0;
  float net_volatility_delta = 0;
  std::vector<FeedbackAuditEntry> entries;

  static constexpr TypeInfo kInfo =
      result_class("FeedbackAuditReport", "Feedback audit summary for a maintenance cycle.");
  static constexpr auto fields() {
    using Report = FeedbackAuditReport;
    return std::tuple{field("beliefs_touched", &Report::beliefs_touched),
                      field("beliefs_boosted", &Report::beliefs_boosted),
                      field("beliefs_dampened", &Report::beliefs_dampened),
                      field("net_confidence_delta", &Report::net_confidence_delta),
                      field("net_volatility_delta", &Report::net_volatility_delta),
                      field("entries", &Report::entries)};
  }
};

}  // namespace vesk
