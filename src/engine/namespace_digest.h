#pragma once

#include <cstdint>
#include <optional>

#include "engine/engine_state.h"
#include "maintenance/namespace_digest.h"

namespace vesk {

// Compares the namespaces of the memory with one another (maintenance/namespace_digest.h). It reads only, under
// the read locks of the records and the four layers, taken once for the whole digest.
CrossNamespaceDigest cross_namespace_digest(const EngineState& engine, std::optional<Namespaces> namespaces,
                                            std::optional<uint64_t> top_concepts_limit,
                                            std::optional<uint64_t> min_record_count,
                                            std::optional<double> pairwise_similarity_threshold,
                                            std::optional<Strings> include_dimensions,
                                            std::optional<bool> compact_summary);

}  // namespace vesk
