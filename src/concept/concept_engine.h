#pragma once

#include <cstdint>
#include <string>

#include "base/containers.h"
#include "base/fields.h"

// The layer above the beliefs: a concept groups settled beliefs of one namespace that resemble each other.
namespace vesk {

class JsonReader;

enum class ConceptState : uint8_t { Candidate, Stable, Rejected };
// Which beliefs may seed a concept.
enum class SeedMode : uint8_t { Standard, Warmup, Relaxed };
// Whether two seeds are compared by their SDR bits or by their words.
enum class SimilarityMode : uint8_t { SdrTanimoto, CanonicalFeature };
// Whether seeds are kept apart by namespace and semantic type, or by namespace alone.
enum class PartitionMode : uint8_t { Standard, NamespaceOnly };
// Whether a fact and a decision under different single tags may be joined.
enum class UnionMode : uint8_t { Standard, SingleTagFactDecisionBridge };

constexpr auto describe(ConceptState) {
  return enumeration(plain_type("ConceptState"), {"Candidate", "Stable", "Rejected"});
}
constexpr auto describe(SeedMode) { return enumeration(plain_type("SeedMode"), {"Standard", "Warmup", "Relaxed"}); }
constexpr auto describe(SimilarityMode) {
  return enumeration(plain_type("SimilarityMode"), {"SdrTanimoto", "CanonicalFeature"});
}
constexpr auto describe(PartitionMode) {
  return enumeration(plain_type("PartitionMode"), {"Standard", "NamespaceOnly"});
}
constexpr auto describe(UnionMode) {
  return enumeration(plain_type("UnionMode"), {"Standard", "SingleTagFactDecisionBridge"});
}

struct ConceptCandidate {
  std::string id;  // Derived from the key, so an unchanged cluster keeps it from cycle to cycle.
  std::string key;
  std::string namespace_name;
  std::string semantic_type;
  Strings belief_ids;
  Strings record_ids;
  Strings core_terms;   // Words that most of the records use.
  Strings shell_terms;  // Words that a fair share of them use.
  Strings tags;
  float support_mass = 0;
  float confidence = 0;
  float stability = 0;
  float cohesion = 0;
  float abstraction_score = 0;
  ConceptState state = ConceptState::Candidate;
  double last_updated = 0;

  static constexpr TypeInfo kInfo = plain_type("ConceptCandidate");
  static constexpr auto fields() {
    using C = ConceptCandidate;
    return std::tuple{field("id", &C::id),
                      field("key", &C::key),
                      field("namespace", &C::namespace_name),
                      field("semantic_type", &C::semantic_type),
                      field("belief_ids", &C::belief_ids),
                      field("record_ids", &C::record_ids),
                      field("core_terms", &C::core_terms),
                      field("shell_terms", &C::shell_terms),
                      field("tags", &C::tags),
                      field("support_mass", &C::support_mass),
                      field("confidence", &C::confidence),
                      field("stability", &C::stability),
                      field("cohesion", &C::cohesion),
                      field("abstraction_score", &C::abstraction_score),
                      field("state", &C::state),
                      field("last_updated", &C::last_updated)};
  }
};

// Stable, or a candidate close to it. Only such a concept is shown to callers or sways a recall.
bool is_established(const ConceptCandidate& candidate);

// The whole layer, as concepts.cog holds it. Only that file can select other modes.
struct ConceptEngine {
  SortedMap<ConceptCandidate> concepts;  // By id, whatever their state.
  StringMap key_index;                   // From key to id.
  SeedMode seed_mode = SeedMode::Standard;
  SimilarityMode similarity_mode = SimilarityMode::CanonicalFeature;
  PartitionMode partition_mode = PartitionMode::Standard;
  UnionMode union_mode = UnionMode::Standard;

  static constexpr TypeInfo kInfo = plain_type("ConceptEngine");
  static constexpr auto fields() {
    using E = ConceptEngine;
    return std::tuple{field("concepts", &E::concepts),
                      field("key_index", &E::key_index),
                      field("seed_mode", &E::seed_mode).defaulted(),
                      field("similarity_mode", &E::similarity_mode).defaulted(),
                      field("partition_mode", &E::partition_mode).defaulted(),
                      field("union_mode", &E::union_mode).defaulted()};
  }
};

// A file that names no similarity mode means SdrTanimoto, which is not the mode of a new engine.
void read_json(JsonReader& reader, ConceptEngine& layer);

}  // namespace vesk
