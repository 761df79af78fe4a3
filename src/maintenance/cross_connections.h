#pragma once

#include <cstdint>

#include "table/record_table.h"

namespace vesk {

// Counts the paths of two links, within a namespace, to a record that the first does not link to. It is a sample: it
// starts from the ten oldest live records that have links, and stops at three.
uint64_t count_cross_connections(const RecordTable& table);

}  // namespace vesk
