#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/recall_core.h"
#include "recall/hit_forms.h"
#include "recall/provenance.h"

// The kinds of recall that a caller asks for. An absent argument takes its default.
namespace vesk {

// The best hits as a text for a prompt. It has a cache of its own.
std::string recall_text(EngineState& engine, std::string_view text, std::optional<uint64_t> token_budget,
                        std::optional<float> min_strength, std::optional<bool> expand_connections, SessionId session_id,
                        const std::optional<Namespaces>& namespaces);

std::vector<StructuredHit> recall_structured(EngineState& engine, std::string_view text, std::optional<uint64_t> top_k,
                                             std::optional<float> min_strength, std::optional<bool> expand_connections,
                                             SessionId session_id, const std::optional<Namespaces>& namespaces);

// The same hits, ordered by where their knowledge came from.
std::vector<ProvenanceHit> recall_provenance_ranked(EngineState& engine, std::string_view text,
                                                    std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                                    std::optional<bool> expand_connections, SessionId session_id,
                                                    const std::optional<Namespaces>& namespaces);

// The hits and the plain text matches in one list. It is neither cached nor counted.
std::vector<FullHit> recall_full(EngineState& engine, std::string_view text, std::optional<uint64_t> top_k,
                                 std::optional<bool> include_failures, std::optional<float> min_strength,
                                 std::optional<bool> expand_connections, SessionId session_id,
                                 const std::optional<Namespaces>& namespaces);

// Sees only the records created up to that moment. It is not cached, counted or reranked.
std::vector<TemporalHit> recall_at(EngineState& engine, std::string_view text, double timestamp,
                                   std::optional<uint64_t> top_k, std::optional<float> min_strength,
                                   std::optional<bool> expand_connections, SessionId session_id,
                                   const std::optional<Namespaces>& namespaces);

// The records of one tier: those among a recall's hits, or without a text the most important.
std::vector<Record> recall_cognitive(EngineState& engine, std::optional<std::string_view> text,
                                     std::optional<uint64_t> limit, const std::optional<Namespaces>& namespaces);
std::vector<Record> recall_core_tier(EngineState& engine, std::optional<std::string_view> text,
                                     std::optional<uint64_t> limit, const std::optional<Namespaces>& namespaces);

struct RecallHitStats {
  uint64_t recall_total = 0;
  uint64_t recall_empty = 0;
  uint64_t search_total = 0;
  uint64_t search_empty = 0;

  static constexpr TypeInfo kInfo = plain_type("RecallHitStats");
  static constexpr auto fields() {
    return std::tuple{
        field("recall_total", &RecallHitStats::recall_total), field("recall_empty", &RecallHitStats::recall_empty),
        field("search_total", &RecallHitStats::search_total), field("search_empty", &RecallHitStats::search_empty)};
  }
};

RecallHitStats recall_hit_stats(const EngineState& engine);
void reset_recall_hit_stats(EngineState& engine);

}  // namespace vesk
