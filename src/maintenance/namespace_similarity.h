#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/containers.h"
#include "base/fields.h"
#include "maintenance/namespace_profiles.h"

namespace vesk {

// How much two namespaces have in common, dimension by dimension. A similarity is the Jaccard index of the two
// profiles' lists, 0 when both are empty; a shared list holds the texts in both, ascending.
struct NamespacePairSimilarity {
  std::string namespace_a;  // It sorts before namespace_b.
  std::string namespace_b;
  Strings shared_concept_signatures;
  float concept_signature_similarity = 0;
  Strings shared_tags;
  float tag_jaccard = 0;
  Strings shared_structural_relation_types;
  float structural_similarity = 0;
  Strings shared_causal_signatures;
  float causal_signature_similarity = 0;

  static constexpr TypeInfo kInfo = plain_type("NamespacePairSimilarity");
  static constexpr auto fields() {
    using S = NamespacePairSimilarity;
    return std::tuple{field("namespace_a", &S::namespace_a),
                      field("namespace_b", &S::namespace_b),
                      field("shared_concept_signatures", &S::shared_concept_signatures),
                      field("concept_signature_similarity", &S::concept_signature_similarity),
                      field("shared_tags", &S::shared_tags),
                      field("tag_jaccard", &S::tag_jaccard),
                      field("shared_structural_relation_types", &S::shared_structural_relation_types),
                      field("structural_similarity", &S::structural_similarity),
                      field("shared_causal_signatures", &S::shared_causal_signatures),
                      field("causal_signature_similarity", &S::causal_signature_similarity)};
  }
};

// Compares every profile with every later one, in that order. A pair is kept when its greatest similarity reaches
// the threshold. A dimension that is off, or a compact digest, compares through the empty lists it leaves, so its
// similarity is 0.
std::vector<NamespacePairSimilarity> compare_namespace_profiles(std::span<const NamespaceProfile> profiles,
                                                                float threshold);

}  // namespace vesk
