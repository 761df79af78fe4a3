#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/fields.h"

// What the concept layer adds to the report of a maintenance cycle.
namespace vesk {

// Where seeds are compared by their words, the "tanimoto" figures are overlaps of words.
struct ConceptPhaseReport {
  uint64_t seeds_found = 0;
  uint64_t candidates_found = 0;
  uint64_t stable_count = 0;
  uint64_t rejected_count = 0;
  float avg_abstraction_score = 0;
  uint64_t centroids_built = 0;
  uint64_t partitions_with_multiple_seeds = 0;
  std::vector<uint64_t> multi_seed_partition_sizes;
  std::vector<uint64_t> cluster_sizes;
  uint64_t clusters_with_multiple_beliefs = 0;
  uint64_t largest_cluster_size = 0;
  uint64_t pairwise_comparisons = 0;
  uint64_t pairwise_above_threshold = 0;
  float tanimoto_min = 0;
  float tanimoto_max = 0;
  float tanimoto_avg = 0;
  float avg_centroid_size = 0;
  uint64_t seeds_capped = 0;

  static constexpr TypeInfo kInfo = result_class(
      "ConceptPhaseReport", "Concept phase report — concept discovery stats from a single maintenance cycle.");
  static constexpr auto fields() {
    using R = ConceptPhaseReport;
    return std::tuple{
        field("seeds_found", &R::seeds_found).documented("Number of eligible belief seeds found."),
        field("candidates_found", &R::candidates_found).documented("Total concept candidates discovered."),
        field("stable_count", &R::stable_count).documented("Candidates that reached Stable state."),
        field("rejected_count", &R::rejected_count).documented("Candidates that were Rejected."),
        field("avg_abstraction_score", &R::avg_abstraction_score)
            .documented("Average abstraction score across all candidates."),
        field("centroids_built", &R::centroids_built).documented("Non-empty centroids built."),
        field("partitions_with_multiple_seeds", &R::partitions_with_multiple_seeds)
            .documented("Partitions with >= 2 seeds."),
        field("multi_seed_partition_sizes", &R::multi_seed_partition_sizes)
            .documented("Sizes of partitions with >= 2 seeds."),
        field("cluster_sizes", &R::cluster_sizes).documented("Sizes of clusters emitted by union-find clustering."),
        field("clusters_with_multiple_beliefs", &R::clusters_with_multiple_beliefs)
            .documented("Number of clusters with >= 2 beliefs."),
        field("largest_cluster_size", &R::largest_cluster_size).documented("Largest cluster size observed this cycle."),
        field("pairwise_comparisons", &R::pairwise_comparisons).documented("Total pairwise centroid comparisons."),
        field("pairwise_above_threshold", &R::pairwise_above_threshold).documented("Pairs above similarity threshold."),
        field("tanimoto_min", &R::tanimoto_min).documented("Min pairwise Tanimoto."),
        field("tanimoto_max", &R::tanimoto_max).documented("Max pairwise Tanimoto."),
        field("tanimoto_avg", &R::tanimoto_avg).documented("Avg pairwise Tanimoto."),
        field("avg_centroid_size", &R::avg_centroid_size).documented("Avg centroid size (bits)."),
        field("seeds_capped", &R::seeds_capped).documented("Seeds dropped due to MAX_PARTITION_SIZE cap.")};
  }
};

struct ConceptSurfaceTelemetry {
  std::string mode;
  uint64_t surfaced_concepts_available = 0;
  uint64_t surfaced_namespaces = 0;
  uint64_t global_calls_since_last_cycle = 0;
  uint64_t namespace_calls_since_last_cycle = 0;
  uint64_t record_calls_since_last_cycle = 0;
  uint64_t concepts_returned_since_last_cycle = 0;
  uint64_t record_annotations_returned_since_last_cycle = 0;

  static constexpr TypeInfo kInfo =
      result_class("ConceptSurfaceTelemetry", "Runtime telemetry for the bounded concept inspection surface.");
  static constexpr auto fields() {
    using T = ConceptSurfaceTelemetry;
    return std::tuple{
        field("mode", &T::mode).documented("Current runtime surface mode: Off, Inspect, or Limited."),
        field("surfaced_concepts_available", &T::surfaced_concepts_available)
            .documented("Number of surfaced concepts currently eligible for inspection."),
        field("surfaced_namespaces", &T::surfaced_namespaces)
            .documented("Number of namespaces represented in the current surfaced concept set."),
        field("global_calls_since_last_cycle", &T::global_calls_since_last_cycle)
            .documented("Global surfaced-concept API calls observed since the previous maintenance cycle."),
        field("namespace_calls_since_last_cycle", &T::namespace_calls_since_last_cycle)
            .documented("Namespace-scoped surfaced-concept API calls observed since the previous maintenance cycle."),
        field("record_calls_since_last_cycle", &T::record_calls_since_last_cycle)
            .documented("Per-record annotation API calls observed since the previous maintenance cycle."),
        field("concepts_returned_since_last_cycle", &T::concepts_returned_since_last_cycle)
            .documented(
                "Total surfaced concepts returned across all surface APIs since the previous maintenance cycle."),
        field("record_annotations_returned_since_last_cycle", &T::record_annotations_returned_since_last_cycle)
            .documented("Total per-record concept annotations returned since the previous maintenance cycle.")};
  }
};

}  // namespace vesk
