#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "belief/belief.h"
#include "record/record.h"

// The first step of belief discovery. Only records that share a coarse key (namespace, tags and semantic type, as the
// mode says) are ever compared.
namespace vesk {

using RecordGroup = std::vector<const Record*>;

// The records by coarse key, each group in the order given. Weak and very short records are left out, and so are
// untagged ones in the modes that key by tags.
SortedMap<RecordGroup> group_by_coarse_key(std::span<const Record> records, CoarseKeyMode mode);

// Alerts resemble each other without making one claim, so no mode loosens its rules for their groups.
bool is_alerts_key(std::string_view key);

// Trimmed, in ASCII lower case, sorted and each once, without the empty one.
Strings normalized_tags(const Strings& tags);
// The first three of the tags in their canonical spelling, in which "UI" is "frontend".
Strings canonical_tag_key(const Strings& tags);

}  // namespace vesk
