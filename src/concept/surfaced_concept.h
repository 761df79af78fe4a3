#pragma once

#include <cstdint>
#include <string>

#include "base/containers.h"
#include "base/fields.h"

// The two forms in which a concept leaves the engine.
namespace vesk {

struct SurfacedConcept {
  std::string id;
  std::string key;
  std::string state;
  std::string namespace_name;
  std::string semantic_type;
  Strings core_terms;
  Strings shell_terms;
  Strings tags;
  float abstraction_score = 0;
  float confidence = 0;
  uint64_t cluster_size = 0;
  float support_mass = 0;
  Strings belief_ids;
  Strings record_ids;

  static constexpr TypeInfo kInfo = result_class("SurfacedConcept",
                                                 "Stable external contract for inspection-only concept output.\n"
                                                 "Decoupled from internal ConceptCandidate — safe to expose publicly.");
  static constexpr auto fields() {
    using C = SurfacedConcept;
    return std::tuple{
        field("id", &C::id).documented("Unique concept identifier."),
        field("key", &C::key).documented("Canonical concept key."),
        field("state", &C::state).documented("Lifecycle state (\"stable\" or \"candidate\")."),
        field("namespace", &C::namespace_name).documented("Namespace this concept belongs to."),
        field("semantic_type", &C::semantic_type).documented("Semantic type of grouped beliefs."),
        field("core_terms", &C::core_terms).documented("High-frequency terms shared across beliefs (the \"essence\")."),
        field("shell_terms", &C::shell_terms).documented("Variable terms that appear in some but not all beliefs."),
        field("tags", &C::tags).documented("Stable tags across beliefs."),
        field("abstraction_score", &C::abstraction_score).documented("Composite abstraction quality score."),
        field("confidence", &C::confidence).documented("Average confidence of source beliefs."),
        field("cluster_size", &C::cluster_size).documented("Number of beliefs in this concept cluster."),
        field("support_mass", &C::support_mass).documented("Aggregated support mass."),
        field("belief_ids", &C::belief_ids).documented("Source belief IDs."),
        field("record_ids", &C::record_ids).documented("Transitive source record IDs.")};
  }
};

// What a recall result says of a concept that its record belongs to. It leaves out the long lists.
struct ConceptAnnotation {
  std::string id;
  std::string key;
  std::string state;
  std::string namespace_name;
  std::string semantic_type;
  Strings core_terms;
  Strings tags;
  float abstraction_score = 0;
  float confidence = 0;
  uint64_t cluster_size = 0;

  static constexpr TypeInfo kInfo = plain_type("ConceptAnnotation");
  static constexpr auto fields() {
    using A = ConceptAnnotation;
    return std::tuple{field("id", &A::id),
                      field("key", &A::key),
                      field("state", &A::state),
                      field("namespace", &A::namespace_name),
                      field("semantic_type", &A::semantic_type),
                      field("core_terms", &A::core_terms),
                      field("tags", &A::tags),
                      field("abstraction_score", &A::abstraction_score),
                      field("confidence", &A::confidence),
                      field("cluster_size", &A::cluster_size)};
  }
};

}  // namespace vesk
