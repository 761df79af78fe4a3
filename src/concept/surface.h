#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/containers.h"
#include "concept/concept_engine.h"
#include "concept/reports.h"
#include "concept/surfaced_concept.h"

namespace vesk {

// Inspect lets the surface answer; Limited also lets concepts sway the ranking of a recall.
enum class ConceptSurfaceMode : uint8_t { Off, Inspect, Limited };

constexpr auto describe(ConceptSurfaceMode) {
  return enumeration(plain_type("ConceptSurfaceMode"), {"Off", "Inspect", "Limited"});
}

// The bounded window through which concepts leave the engine: the best established ones, at most ten, and at most five
// of one namespace. It is a copy, chosen once for each state of the layer.
class ConceptSurface {
 public:
  ConceptSurface() = default;
  explicit ConceptSurface(const ConceptEngine& layer);

  // Best first.
  std::span<const SurfacedConcept> overall() const { return overall_; }
  std::span<const SurfacedConcept> of_namespace(std::string_view name) const;

  // The first three of overall() that list the record.
  std::vector<ConceptAnnotation> annotations_of(std::string_view record_id) const;

 private:
  std::vector<SurfacedConcept> overall_;
  std::vector<Strings> sorted_record_ids_;  // For each of overall_.
  SortedMap<std::vector<SurfacedConcept>> by_namespace_;
};

// How much the surface was used since the last maintenance cycle. Any thread may count.
class ConceptSurfaceCounters {
 public:
  void count_global_call(uint64_t returned);
  void count_namespace_call(uint64_t returned);
  void count_record_call(uint64_t returned);

  // Moves the counts into a report. A call that is counted meanwhile lands in this report or in the next.
  ConceptSurfaceTelemetry take();

 private:
  std::atomic<uint64_t> global_calls_ = 0;
  std::atomic<uint64_t> namespace_calls_ = 0;
  std::atomic<uint64_t> record_calls_ = 0;
  std::atomic<uint64_t> concepts_returned_ = 0;
  std::atomic<uint64_t> annotations_returned_ = 0;
};

}  // namespace vesk
