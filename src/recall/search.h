#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "recall/hit.h"
#include "recall/query.h"
#include "record/namespaces.h"
#include "table/record_table.h"

// Finding records by what they are, without the ranking of a recall.
namespace vesk {

// A record must pass every test that is given.
struct SearchFilter {
  std::optional<std::string> query;  // Part of the content, in any letter case.
  std::optional<Level> level;
  std::optional<Strings> tags;  // Any one of them. With tags, only the records that carry them are looked at.
  uint64_t limit = kDefaultTopK;
  std::optional<std::string> content_type;
  std::optional<std::string> source_type;
  Namespaces namespaces;
  std::optional<std::string> semantic_type;
};

// The most important first, and equally important ones by age.
std::vector<const Record*> find_records(const RecordTable& table, const SearchFilter& filter);

using Tier = bool (*)(Level);

// In the same order.
std::vector<const Record*> list_tier(const RecordTable& table, Tier in_tier, const Namespaces& namespaces,
                                     uint64_t limit);

// Widens a recall's hits by the records that contain its text, at fixed scores. With `include_failures`, the record
// of a failure need only contain one of its longer words. Gives at most 15 more than `top_k`, by score.
RecallHits add_text_matches(const RecordTable& table, RecallHits hits, const RecallQuery& query,
                            const Namespaces& namespaces, bool include_failures);

}  // namespace vesk
