#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recall/hit.h"
#include "record/draft.h"

// A context fragment is the JSON text in which one memory hands the hits of a query to another.
namespace vesk {

// `origin` names the sender's directory.
std::string write_fragment(std::string_view query, const RecallHits& hits, std::string_view origin);

// For each of the fragment's records, the request that stores it as second-hand knowledge, or nothing when it has no
// content. A level, tags or metadata of the wrong shape count as absent. Throws for a text that is no fragment.
std::vector<std::optional<StoreRequest>> read_fragment(std::string_view text);

}  // namespace vesk
