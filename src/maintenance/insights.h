#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "maintenance/insight.h"
#include "table/record_table.h"

namespace vesk {

// The insights of one phase or of all three, across all namespaces.
std::vector<Insight> generate_insights(const RecordTable& table, std::optional<InsightPhase> phase);

// How many there are in all, without building any. They can outnumber the records many times over.
uint64_t count_insights(const RecordTable& table);

}  // namespace vesk
