#pragma once

#include <cstdint>

#include "base/fields.h"
#include "table/record_table.h"

namespace vesk {

struct ConsolidationCounts {
  uint64_t merged = 0;   // The records that were absorbed.
  uint64_t checked = 0;  // The pairs of near duplicates within a namespace, merged or not.

  static constexpr TypeInfo kInfo = plain_type("ConsolidationCounts");
  static constexpr auto fields() {
    return std::tuple{field("merged", &ConsolidationCounts::merged), field("checked", &ConsolidationCounts::checked)};
  }
};

// Folds the less important of two near duplicates into the other and deletes it, unless the two must be kept apart,
// as a record with one of the skip tags must from any. All merges are one logged step.
ConsolidationCounts consolidate_records(RecordTable& table, const StringSet& skip_tags);

}  // namespace vesk
