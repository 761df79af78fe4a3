#include "engine/namespace_digest.h"

#include <algorithm>

#include "base/time.h"
#include "engine/knowledge_reads.h"
#include "review/correction_log.h"

namespace vesk {

CrossNamespaceDigest cross_namespace_digest(const EngineState& engine, std::optional<Namespaces> namespaces,
                                            std::optional<uint64_t> top_concepts_limit,
                                            std::optional<uint64_t> min_record_count,
                                            std::optional<double> pairwise_similarity_threshold,
                                            std::optional<Strings> include_dimensions,
                                            std::optional<bool> compact_summary) {
  const CrossNamespaceDigestOptions options = digest_options(
      top_concepts_limit, min_record_count, pairwise_similarity_threshold, include_dimensions, compact_summary);
  const Stopwatch stopwatch;
  // The audit log's lock is a leaf, but its file need not be read while the layers are held.
  std::optional<std::vector<CorrectionEntry>> corrections;
  if (options.corrections) corrections = read_audit_log(engine.audit);

  const EngineReadGuards reads(engine);
  CrossNamespaceDigest digest = build_cross_namespace_digest(reads.views(), namespaces, options, corrections);
  digest.latency_ms = std::max(0.0, stopwatch.elapsed_ms());
  return digest;
}

}  // namespace vesk
