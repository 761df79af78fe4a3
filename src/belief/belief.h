#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/containers.h"
#include "base/fields.h"

// The first knowledge layer. Records that make the same claim form a belief; those that back the claim and those that
// contradict it are its two hypotheses.
namespace vesk {

enum class BeliefState : uint8_t {
  Resolved,    // One of two hypotheses wins.
  Unresolved,  // They are too close, or the belief was deprecated.
  Singleton,   // There is only one.
  Empty,
};

constexpr auto describe(BeliefState) {
  return enumeration(plain_type("BeliefState"), {"Resolved", "Unresolved", "Singleton", "Empty"});
}

// What lived consequences say of a belief.
enum class WorldVerdict : uint8_t { Confirmed, Refuted, EvidenceDebt };

constexpr auto describe(WorldVerdict) {
  return enumeration(plain_type("WorldVerdict"), {"Confirmed", "Refuted", "EvidenceDebt"});
}

// How records are grouped before they are compared. Only the belief file selects it.
enum class CoarseKeyMode : uint8_t {
  Standard,
  TopOneTag,
  SemanticOnly,
  TagFamily,
  TagFamilyAdaptive,
  TagFamilyBackoff,
  TagFamilyPairBackoff,
  TagFamilyDenseBackoff,
  DualKey,
  NeighborhoodPool,
  BridgeKey,
  SdrTagPool,
};

constexpr auto describe(CoarseKeyMode) {
  return enumeration(
      plain_type("CoarseKeyMode"),
      {"Standard", "TopOneTag", "SemanticOnly", "TagFamily", "TagFamilyAdaptive", "TagFamilyBackoff",
       "TagFamilyPairBackoff", "TagFamilyDenseBackoff", "DualKey", "NeighborhoodPool", "BridgeKey", "SdrTagPool"});
}

// The variant's name in lower case, as Python sees it: "unresolved", "evidencedebt".
std::string lower_name(BeliefState state);
std::string lower_name(WorldVerdict verdict);

// One side of a claim.
struct Hypothesis {
  std::string id;
  std::string belief_id;
  Strings prototype_record_ids;
  float score = 0;
  float confidence = 0;
  float support_mass = 0;
  float conflict_mass = 0;
  float recency = 0;
  float consistency = 0;

  bool operator==(const Hypothesis&) const = default;

  static constexpr TypeInfo kInfo = plain_type("Hypothesis");
  static constexpr auto fields() {
    return std::tuple{field("id", &Hypothesis::id),
                      field("belief_id", &Hypothesis::belief_id),
                      field("prototype_record_ids", &Hypothesis::prototype_record_ids),
                      field("score", &Hypothesis::score),
                      field("confidence", &Hypothesis::confidence),
                      field("support_mass", &Hypothesis::support_mass),
                      field("conflict_mass", &Hypothesis::conflict_mass),
                      field("recency", &Hypothesis::recency),
                      field("consistency", &Hypothesis::consistency)};
  }
};

struct Belief {
  std::string id;
  std::string key;         // The claim key. It begins with the namespace and ":".
  Strings hypothesis_ids;  // The supporting one first.
  std::optional<std::string> winner_id;
  BeliefState state = BeliefState::Empty;
  float score = 0;
  float confidence = 0;
  float support_mass = 0;
  float conflict_mass = 0;
  float stability = 0;  // For how many updates in a row the winner has held.
  float volatility = 0;
  WorldVerdict world_verdict = WorldVerdict::EvidenceDebt;
  double last_updated = 0;

  bool has_clear_winner() const { return state == BeliefState::Resolved || state == BeliefState::Singleton; }
  bool should_abstain() const { return world_verdict == WorldVerdict::EvidenceDebt; }

  bool operator==(const Belief&) const = default;

  // The file and the dict differ in the order of their keys and in how they spell the enumerations.
  static constexpr TypeInfo kInfo = plain_type("Belief");
  static constexpr auto fields() {
    return std::tuple{
        field("id", &Belief::id),
        field("key", &Belief::key),
        python_field("state", [](const Belief& belief) { return lower_name(belief.state); }),
        python_field("winner_id", &Belief::winner_id),
        field("hypothesis_ids", &Belief::hypothesis_ids),
        json_field("winner_id", &Belief::winner_id),
        json_field("state", &Belief::state),
        field("score", &Belief::score),
        field("confidence", &Belief::confidence),
        field("support_mass", &Belief::support_mass),
        field("conflict_mass", &Belief::conflict_mass),
        field("stability", &Belief::stability),
        field("volatility", &Belief::volatility).defaulted(),
        json_field("world_verdict", &Belief::world_verdict).defaulted(),
        python_field("world_verdict", [](const Belief& belief) { return lower_name(belief.world_verdict); }),
        python_field("should_abstain", &Belief::should_abstain),
        field("last_updated", &Belief::last_updated)};
  }
};

// The whole layer, as it is saved. It comes from a file, so an id in it may name nothing; readers skip such an id.
struct BeliefEngine {
  SortedMap<Belief> beliefs;
  SortedMap<Hypothesis> hypotheses;
  StringMap key_index;     // Claim key to belief id.
  StringMap record_index;  // Record id to hypothesis id.
  CoarseKeyMode coarse_key_mode = CoarseKeyMode::Standard;
  std::optional<float> claim_similarity_override;

  bool operator==(const BeliefEngine&) const = default;

  static constexpr TypeInfo kInfo = plain_type("BeliefEngine");
  static constexpr auto fields() {
    return std::tuple{field("beliefs", &BeliefEngine::beliefs),
                      field("hypotheses", &BeliefEngine::hypotheses),
                      field("key_index", &BeliefEngine::key_index),
                      field("record_index", &BeliefEngine::record_index),
                      field("coarse_key_mode", &BeliefEngine::coarse_key_mode).defaulted(),
                      field("claim_similarity_override", &BeliefEngine::claim_similarity_override).defaulted()};
  }
};

// Each is null when the record belongs to no belief.
const Hypothesis* hypothesis_for_record(const BeliefEngine& layer, std::string_view record_id);
const Belief* belief_for_record(const BeliefEngine& layer, std::string_view record_id);

// The records of all the belief's hypotheses, sorted and each once.
Strings record_ids_of(const BeliefEngine& layer, const Belief& belief);

// What a belief's or a concept's key holds before its first ":"; the default namespace when that is empty.
std::string_view namespace_of_key(std::string_view key);
// The namespace that a belief belongs to: its key's text before the first ":", or the whole key when it holds none.
inline std::string_view namespace_of(const Belief& belief) {
  return std::string_view(belief.key).substr(0, belief.key.find(':'));
}

// Sets the confidence, and scales the score with it.
void change_confidence(Belief& belief, float confidence, double now);
// No correction or feedback takes a belief's confidence below this.
constexpr float kLeastBeliefConfidence = 0.05f;

// Halves the confidence and withdraws the winner, until the next update resolves the claim again.
void deprecate(Belief& belief, double now);

}  // namespace vesk
