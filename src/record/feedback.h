#pragma once

#include <cstdint>

#include "record/record.h"

// A caller's reports of whether a record was useful. They are counted in its metadata.
namespace vesk {

struct FeedbackCounts {
  uint32_t positive = 0;
  uint32_t negative = 0;
};

// A count that is missing or unreadable is 0.
FeedbackCounts feedback_counts(const Record& record);

// Counts one report, and moves the record's strength up or down by a step.
void add_feedback(Record& record, bool useful, double now);

}  // namespace vesk
