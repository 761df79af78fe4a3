#pragma once

#include <vector>

#include "base/fields.h"
#include "recall/hit_forms.h"

namespace vesk {

// Where a record's knowledge came from, from the least to the most reliable.
enum class Provenance { ModelGenerated, ExternalSource, LivedConsequence };

constexpr auto describe(Provenance) {
  return enumeration(plain_type("Provenance"), {"model_generated", "external_source", "lived_consequence"});
}

// By its consequence tags, or else by the provenance lines in its metadata, or else by its source type.
Provenance provenance_of(const Record& record);

// A hit whose score is the effective one: the base score, boosted or damped by the provenance and kept within [0, 1].
struct ProvenanceHit : RecallHit {
  float base_score;
  Provenance provenance;

  static constexpr TypeInfo kInfo = plain_type("ProvenanceHit");
  static constexpr auto fields() {
    using namespace hit_fields;
    return std::tuple{kId,
                      kContent,
                      kScore,
                      python_field("effective_score", &RecallHit::score),
                      python_field("base_score", &ProvenanceHit::base_score),
                      python_field("provenance", &ProvenanceHit::provenance),
                      kLevel,
                      kStrength,
                      kTags,
                      kSourceType};
  }
};

// Equal effective scores keep the order of the hits.
std::vector<ProvenanceHit> rank_by_provenance(RecallHits hits);

}  // namespace vesk
