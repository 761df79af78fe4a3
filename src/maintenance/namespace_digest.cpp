#include "maintenance/namespace_digest.h"

#include <algorithm>

#include "table/record_table.h"

namespace vesk {

Strings digest_namespaces(const RecordTable& table, const std::optional<Namespaces>& filter,
                          uint64_t min_record_count) {
  Strings names;
  for (const auto& [name, slots] : table.labels().by_role(Role::Namespace).lists()) {
    if (slots.empty() || slots.size() < min_record_count) continue;
    if (filter && !filter->admits(name)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

CrossNamespaceDigest build_cross_namespace_digest(const KnowledgeViews& views, const std::optional<Namespaces>& filter,
                                                  const CrossNamespaceDigestOptions& options,
                                                  const std::optional<std::vector<CorrectionEntry>>& corrections) {
  const Strings names = digest_namespaces(views.records, filter, options.min_record_count);
  std::optional<std::vector<uint64_t>> correction_counts;
  if (corrections) correction_counts = count_namespace_corrections(views, names, *corrections);

  CrossNamespaceDigest digest{.compact_summary = options.compact_summary,
                              .included_dimensions = included_dimensions(options),
                              .namespaces = build_namespace_profiles(views, names, options, correction_counts)};
  digest.pairs = compare_namespace_profiles(digest.namespaces, options.pairwise_similarity_threshold);
  digest.namespace_count = digest.namespaces.size();
  return digest;
}

}  // namespace vesk
