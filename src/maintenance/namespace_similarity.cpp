#include "maintenance/namespace_similarity.h"

#include <algorithm>
#include <iterator>

namespace vesk {
namespace {

// Both lists are sorted and hold each text once.
float jaccard(const Strings& a, const Strings& b, Strings& shared) {
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(shared));
  const size_t together = a.size() + b.size() - shared.size();
  if (together == 0) return 0.0f;
  return static_cast<float>(shared.size()) / static_cast<float>(together);
}

NamespacePairSimilarity compare(const NamespaceProfile& a, const NamespaceProfile& b) {
  NamespacePairSimilarity pair{.namespace_a = a.namespace_name, .namespace_b = b.namespace_name};
  pair.concept_signature_similarity =
      jaccard(a.concept_signatures, b.concept_signatures, pair.shared_concept_signatures);
  pair.tag_jaccard = jaccard(a.tags, b.tags, pair.shared_tags);
  pair.structural_similarity =
      jaccard(a.structural_relation_types, b.structural_relation_types, pair.shared_structural_relation_types);
  pair.causal_signature_similarity = jaccard(a.causal_signatures, b.causal_signatures, pair.shared_causal_signatures);
  return pair;
}

float greatest_similarity(const NamespacePairSimilarity& pair) {
  return std::max({pair.concept_signature_similarity, pair.tag_jaccard, pair.structural_similarity,
                   pair.causal_signature_similarity});
}

}  // namespace

std::vector<NamespacePairSimilarity> compare_namespace_profiles(std::span<const NamespaceProfile> profiles,
                                                                float threshold) {
  std::vector<NamespacePairSimilarity> pairs;
  for (size_t i = 0; i < profiles.size(); ++i) {
    for (size_t j = i + 1; j < profiles.size(); ++j) {
      NamespacePairSimilarity pair = compare(profiles[i], profiles[j]);
      // Written so that a NaN threshold keeps every pair.
      if (!(threshold > greatest_similarity(pair))) pairs.push_back(std::move(pair));
    }
  }
  return pairs;
}

}  // namespace vesk
