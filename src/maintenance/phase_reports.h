#pragma once

#include <cstdint>

#include "base/fields.h"

// What the phases that work on the records add to the report of a cycle.
namespace vesk {

struct DecayReport {
  uint64_t decayed = 0;
  uint64_t archived = 0;

  static constexpr TypeInfo kInfo = result_class("DecayReport", "Decay phase report.");
  static constexpr auto fields() {
    using Self = DecayReport;
    return std::tuple{field("decayed", &Self::decayed), field("archived", &Self::archived)};
  }
};

struct ReflectReport {
  uint64_t promoted = 0;
  uint64_t archived = 0;

  static constexpr TypeInfo kInfo = result_class("ReflectReport", "Reflect phase report.");
  static constexpr auto fields() {
    using Self = ReflectReport;
    return std::tuple{field("promoted", &Self::promoted), field("archived", &Self::archived)};
  }
};

struct EpistemicPhaseReport {
  uint64_t updated_records = 0;
  uint64_t total_support_links = 0;
  uint64_t total_conflict_links = 0;
  uint64_t volatile_records = 0;

  static constexpr TypeInfo kInfo = result_class(
      "EpistemicPhaseReport", "Epistemic phase report — support/conflict propagation from local graph structure.");
  static constexpr auto fields() {
    using Self = EpistemicPhaseReport;
    return std::tuple{field("updated_records", &Self::updated_records)
                          .documented("Number of records whose epistemic state changed this cycle."),
                      field("total_support_links", &Self::total_support_links)
                          .documented("Sum of confirming neighbor counts across all live records."),
                      field("total_conflict_links", &Self::total_conflict_links)
                          .documented("Sum of conflicting neighbor counts across all live records."),
                      field("volatile_records", &Self::volatile_records)
                          .documented("Number of records with materially non-zero volatility after the update.")};
  }
};

struct ConsolidationReport {
  uint64_t native_merged = 0;
  uint64_t clusters_found = 0;  // Consolidation only merges pairs, so this and the next stay 0.
  uint64_t meta_created = 0;

  static constexpr TypeInfo kInfo = result_class("ConsolidationReport", "Consolidation phase report.");
  static constexpr auto fields() {
    using Self = ConsolidationReport;
    return std::tuple{field("native_merged", &Self::native_merged), field("clusters_found", &Self::clusters_found),
                      field("meta_created", &Self::meta_created)};
  }
};

}  // namespace vesk
