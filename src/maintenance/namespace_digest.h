#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/containers.h"
#include "base/fields.h"
#include "maintenance/digest_options.h"
#include "maintenance/namespace_corrections.h"
#include "maintenance/namespace_profiles.h"
#include "maintenance/namespace_similarity.h"
#include "policy/knowledge_views.h"
#include "record/namespaces.h"

// The cross-namespace digest: a profile of each namespace of the memory, and how alike each two of them are.
namespace vesk {

struct CrossNamespaceDigest {
  uint64_t namespace_count = 0;
  double latency_ms = 0;
  bool compact_summary = false;
  Strings included_dimensions;               // The canonical names of those that are on.
  std::vector<NamespaceProfile> namespaces;  // Ascending by name.
  std::vector<NamespacePairSimilarity> pairs;

  static constexpr TypeInfo kInfo = plain_type("CrossNamespaceDigest");
  static constexpr auto fields() {
    using D = CrossNamespaceDigest;
    return std::tuple{
        field("namespace_count", &D::namespace_count), field("latency_ms", &D::latency_ms),
        field("compact_summary", &D::compact_summary), field("included_dimensions", &D::included_dimensions),
        field("namespaces", &D::namespaces),           field("pairs", &D::pairs)};
  }
};

// The namespaces of the records that the filter admits by their exact name, with at least `min_record_count` records
// each, in ascending order. No filter admits every one.
Strings digest_namespaces(const RecordTable& table, const std::optional<Namespaces>& filter, uint64_t min_record_count);

// Everything but the latency, which is the caller's to measure. `corrections` is the correction log, read when the
// corrections dimension is on and absent when it is off.
CrossNamespaceDigest build_cross_namespace_digest(const KnowledgeViews& views, const std::optional<Namespaces>& filter,
                                                  const CrossNamespaceDigestOptions& options,
                                                  const std::optional<std::vector<CorrectionEntry>>& corrections);

}  // namespace vesk
