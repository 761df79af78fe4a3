#pragma once

#include <span>
#include <string>

#include "base/containers.h"

namespace vesk {

class RecordTable;

// What some records are about, in a few words: the normalised tags, content types and semantic types of those that
// still exist, each once, the first four in ascending order. Ids of records that are gone add nothing.
// The caller holds the records' read lock.
Strings record_descriptor_keys(const RecordTable& table, std::span<const std::string> record_ids);

}  // namespace vesk
