#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "consequence/unit.h"
#include "table/record_table.h"

namespace vesk {

// The latest units that have the query in one of their texts, whatever the ASCII case, newest first. A blank query
// selects every unit, and no namespace means all of them.
std::vector<ConsequenceUnitDict> list_consequence_units(const RecordTable& table, std::string_view query,
                                                        std::optional<std::string_view> namespace_name, uint64_t limit);

}  // namespace vesk
