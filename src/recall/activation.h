#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recall/hit.h"
#include "table/record_table.h"

// How the memory learns from a recall. None of this is logged. Ids that name no record are passed over, and records
// of different namespaces are never linked.
namespace vesk {

// The ids of the first ten hits, the only ones that count as used. They last as long as the hits.
std::vector<std::string_view> leading_ids(const RecallHits& hits);

// What a recall teaches the memory: its leading ids and its time. It owns them, so that it may be applied after the
// recall has returned, with the result it would have had then.
struct Activation {
  std::vector<std::string> ids;
  double at = 0;
};
Activation activation_at(std::span<const std::string_view> ids, double at);

// Activates the records and strengthens the link between each two of them. It takes no lock and calls nothing
// outside the table, so it may run inside any writer of the table.
void activate_together(RecordTable& table, const Activation& activation) noexcept;

// Strengthens the link between each two records of a session, and types as co-activation those that have no type.
// Returns the number of pairs.
uint64_t link_session(RecordTable& table, const StringSet& ids);

}  // namespace vesk
