#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "explain/provenance_chain.h"
#include "record/namespaces.h"
#include "review/contradiction_queue.h"
#include "review/correction_queue.h"
#include "review/governance.h"
#include "review/health_digest.h"
#include "review/suggestions.h"

// Reports for an operator on what to look at again. They only read, and each takes the read guards of the layers
// once, in the engine's order.
namespace vesk {

// A suggestion with the provenance chain of its supporting record, while that record lives.
struct ExplainedSuggestion : SuggestedCorrection {
  std::optional<ProvenanceChain> provenance;

  static constexpr TypeInfo kInfo = plain_type("SuggestedCorrection");
  static constexpr auto fields() {
    return std::tuple_cat(SuggestedCorrection::fields(),
                          std::tuple{field("provenance", &ExplainedSuggestion::provenance)});
  }
};

struct SuggestedCorrectionScan {
  double scan_latency_ms = 0;  // The whole scan, on the monotonic clock.
  std::vector<ExplainedSuggestion> entries;

  static constexpr TypeInfo kInfo = plain_type("SuggestedCorrectionReport");
  static constexpr auto fields() {
    using R = SuggestedCorrectionScan;
    return std::tuple{field("scan_latency_ms", &R::scan_latency_ms), field("entries", &R::entries)};
  }
};

std::vector<ContradictionReviewItem> get_contradiction_review_queue(const EngineState& engine,
                                                                    std::optional<std::string_view> namespace_name,
                                                                    std::optional<uint64_t> limit);
std::vector<CorrectionReviewItem> get_correction_review_queue(const EngineState& engine, std::optional<uint64_t> limit);
std::vector<ExplainedSuggestion> get_suggested_corrections(const EngineState& engine, std::optional<uint64_t> limit);
SuggestedCorrectionScan scan_suggested_corrections(const EngineState& engine, std::optional<uint64_t> limit);
// Every namespace that holds records, or those of `only` that do.
std::vector<NamespaceGovernanceStatus> get_namespace_governance_status(const EngineState& engine,
                                                                       const std::optional<Namespaces>& only);
MemoryHealthDigest get_memory_health_digest(const EngineState& engine, std::optional<uint64_t> limit);

}  // namespace vesk
