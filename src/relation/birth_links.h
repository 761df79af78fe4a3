#pragma once

#include <vector>

#include "table/record_table.h"

namespace vesk {

// A link that an older record gets to a newly stored one.
struct BackLink {
  Slot from;
  std::string_view type;
  float weight;
};

// Links a record that is about to be stored to its cause, and to records of its namespace that share a tag with it.
// Returns the links that those records are to get in return.
std::vector<BackLink> add_birth_links(const RecordTable& table, Record& record);

// Leaves a link that the record already has to the newcomer as it is: that one was made on purpose.
void add_back_link(RecordState& record, std::string_view newcomer_id, const BackLink& link);

}  // namespace vesk
