#include "concept/concept_engine.h"

#include "base/json.h"

namespace vesk {

bool is_established(const ConceptCandidate& candidate) {
  constexpr float kStrongCandidateScore = 0.7f;
  return candidate.state == ConceptState::Stable ||
         (candidate.state == ConceptState::Candidate && candidate.abstraction_score >= kStrongCandidateScore);
}

void read_json(JsonReader& reader, ConceptEngine& layer) {
  layer.similarity_mode = SimilarityMode::SdrTanimoto;
  read_json<ConceptEngine>(reader, layer);
}

}  // namespace vesk
