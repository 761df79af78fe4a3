#pragma once

#include <cstdint>
#include <string>

#include "recall/hit.h"
#include "record/namespaces.h"
#include "table/record_table.h"

namespace vesk {

constexpr uint64_t kDefaultTokenBudget = 2048;

// The hits as a block for a language model's prompt: a section for each level, Identity first, each within its own
// share of the budget. Empty without hits. A hit's cause is shown when it lies in one of the namespaces.
std::string render_context(const RecordTable& table, const RecallHits& hits, const Namespaces& namespaces,
                           uint64_t token_budget);

}  // namespace vesk
