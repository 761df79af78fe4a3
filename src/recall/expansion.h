#pragma once

#include "recall/channels.h"

// Finds further records through those that a recall already has. Each function returns only the new ones, and
// follows only records that it admits.
namespace vesk {

// Spreads the hits' scores along their connections, for two hops and to at most 30 records.
Ranking connected_records(const RecordTable& table, const Ranking& hits, const Admit& admit);

// Follows each hit's chain of causes for three steps, or until it meets a record that is already there.
Ranking causing_records(const RecordTable& table, const Ranking& hits, const Admit& admit);

}  // namespace vesk
