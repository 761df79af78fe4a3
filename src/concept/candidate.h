#pragma once

#include <optional>

#include "concept/clustering.h"
#include "concept/concept_engine.h"

namespace vesk {

// Names and scores a cluster of seeds. Returns nothing when none of their records exists any more.
std::optional<ConceptCandidate> build_concept_candidate(const Seeds& cluster);

}  // namespace vesk
