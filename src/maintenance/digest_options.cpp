#include "maintenance/digest_options.h"

#include <algorithm>

#include "base/text.h"

namespace vesk {
namespace {

constexpr uint64_t kFewestTopConcepts = 1;
constexpr uint64_t kMostTopConcepts = 10;

// A comparison with NaN is false, so NaN passes through, and a NaN threshold then drops no pair.
float threshold_within_range(double threshold) {
  if (threshold < 0) return 0.0f;
  if (threshold > 1) return 1.0f;
  return static_cast<float>(threshold);
}

void switch_on_named(CrossNamespaceDigestOptions& options, std::string_view entry) {
  const std::string name = ascii_lower(trim(entry));
  if (name.empty()) return;
  for (const DigestDimension& dimension : kDigestDimensions) {
    if (contains(dimension.accepted, name)) options.*dimension.switch_on = true;
  }
}

}  // namespace

CrossNamespaceDigestOptions digest_options(std::optional<uint64_t> top_concepts_limit,
                                           std::optional<uint64_t> min_record_count,
                                           std::optional<double> pairwise_similarity_threshold,
                                           const std::optional<Strings>& include_dimensions,
                                           std::optional<bool> compact_summary) {
  CrossNamespaceDigestOptions options;
  if (top_concepts_limit)
    options.top_concepts_limit = std::clamp(*top_concepts_limit, kFewestTopConcepts, kMostTopConcepts);
  if (min_record_count) options.min_record_count = *min_record_count;
  if (pairwise_similarity_threshold) {
    options.pairwise_similarity_threshold = threshold_within_range(*pairwise_similarity_threshold);
  }
  if (compact_summary) options.compact_summary = *compact_summary;
  if (include_dimensions) {
    for (const DigestDimension& dimension : kDigestDimensions) options.*dimension.switch_on = false;
    for (const std::string& entry : *include_dimensions) switch_on_named(options, entry);
  }
  return options;
}

Strings included_dimensions(const CrossNamespaceDigestOptions& options) {
  Strings names;
  for (const DigestDimension& dimension : kDigestDimensions) {
    if (options.*dimension.switch_on) names.emplace_back(dimension.name);
  }
  return names;
}

}  // namespace vesk
