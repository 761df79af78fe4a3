#include "concept/surface.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace vesk {
namespace {

constexpr size_t kMaxSurfaced = 10;
constexpr size_t kMaxPerNamespace = 5;
constexpr size_t kMaxPerRecord = 3;

using Ranking = std::vector<const ConceptCandidate*>;

bool is_surfaceable(const ConceptCandidate& candidate) {
  const bool has_evidence = !candidate.belief_ids.empty() && !candidate.record_ids.empty();
  const bool has_name = !candidate.core_terms.empty() || !candidate.tags.empty();
  return is_established(candidate) && has_evidence && has_name;
}

auto merit(const ConceptCandidate& candidate) {
  return std::tuple(candidate.abstraction_score, candidate.confidence, candidate.belief_ids.size(),
                    candidate.state == ConceptState::Stable);
}

Ranking surfaceable_concepts(const ConceptEngine& layer) {
  Ranking ranking;
  for (const auto& [id, candidate] : layer.concepts) {
    if (is_surfaceable(candidate)) ranking.push_back(&candidate);
  }
  std::ranges::stable_sort(ranking, [](const ConceptCandidate* a, const ConceptCandidate* b) {
    return merit(*a) != merit(*b) ? merit(*a) > merit(*b) : a->key < b->key;
  });
  return ranking;
}

SurfacedConcept surfaced(const ConceptCandidate& candidate) {
  return {.id = candidate.id,
          .key = candidate.key,
          .state = candidate.state == ConceptState::Stable ? "stable" : "candidate",
          .namespace_name = candidate.namespace_name,
          .semantic_type = candidate.semantic_type,
          .core_terms = candidate.core_terms,
          .shell_terms = candidate.shell_terms,
          .tags = candidate.tags,
          .abstraction_score = candidate.abstraction_score,
          .confidence = candidate.confidence,
          .cluster_size = candidate.belief_ids.size(),
          .support_mass = candidate.support_mass,
          .belief_ids = candidate.belief_ids,
          .record_ids = candidate.record_ids};
}

ConceptAnnotation annotation(const SurfacedConcept& shown) {
  return {.id = shown.id,
          .key = shown.key,
          .state = shown.state,
          .namespace_name = shown.namespace_name,
          .semantic_type = shown.semantic_type,
          .core_terms = shown.core_terms,
          .tags = shown.tags,
          .abstraction_score = shown.abstraction_score,
          .confidence = shown.confidence,
          .cluster_size = shown.cluster_size};
}

std::vector<SurfacedConcept> choose(const Ranking& ranking) {
  std::vector<SurfacedConcept> chosen;
  std::set<std::string_view> seen_keys;
  for (const ConceptCandidate* candidate : ranking) {
    if (!seen_keys.insert(candidate->key).second) continue;
    const auto of_its_namespace =
        std::ranges::count(chosen, candidate->namespace_name, &SurfacedConcept::namespace_name);
    if (static_cast<size_t>(of_its_namespace) == kMaxPerNamespace) continue;
    chosen.push_back(surfaced(*candidate));
    if (chosen.size() == kMaxSurfaced) break;
  }
  return chosen;
}

}  // namespace

ConceptSurface::ConceptSurface(const ConceptEngine& layer) {
  const Ranking ranking = surfaceable_concepts(layer);
  overall_ = choose(ranking);
  for (const SurfacedConcept& shown : overall_) sort_unique(sorted_record_ids_.emplace_back(shown.record_ids));

  SortedMap<Ranking> rankings;
  for (const ConceptCandidate* candidate : ranking) rankings[candidate->namespace_name].push_back(candidate);
  for (const auto& [name, of_namespace] : rankings) by_namespace_.emplace(name, choose(of_namespace));
}

std::span<const SurfacedConcept> ConceptSurface::of_namespace(std::string_view name) const {
  if (const auto* found = find_value(by_namespace_, name)) return *found;
  return {};
}

std::vector<ConceptAnnotation> ConceptSurface::annotations_of(std::string_view record_id) const {
  std::vector<ConceptAnnotation> annotations;
  for (size_t rank = 0; rank < overall_.size() && annotations.size() < kMaxPerRecord; ++rank) {
    const Strings& ids = sorted_record_ids_[rank];
    if (std::binary_search(ids.begin(), ids.end(), record_id)) annotations.push_back(annotation(overall_[rank]));
  }
  return annotations;
}

void ConceptSurfaceCounters::count_global_call(uint64_t returned) {
  ++global_calls_;
  concepts_returned_ += returned;
}

void ConceptSurfaceCounters::count_namespace_call(uint64_t returned) {
  ++namespace_calls_;
  concepts_returned_ += returned;
}

void ConceptSurfaceCounters::count_record_call(uint64_t returned) {
  ++record_calls_;
  concepts_returned_ += returned;
  annotations_returned_ += returned;
}

ConceptSurfaceTelemetry ConceptSurfaceCounters::take() {
  return {.global_calls_since_last_cycle = global_calls_.exchange(0),
          .namespace_calls_since_last_cycle = namespace_calls_.exchange(0),
          .record_calls_since_last_cycle = record_calls_.exchange(0),
          .concepts_returned_since_last_cycle = concepts_returned_.exchange(0),
          .record_annotations_returned_since_last_cycle = annotations_returned_.exchange(0)};
}

}  // namespace vesk
