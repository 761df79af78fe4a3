#include "recall/rerank.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ranges>

namespace vesk {
namespace {

// Reranking is for short answers: with fewer hits there is nothing to reorder, with a larger request it is not worth
// it.
constexpr size_t kLeastHits = 4;
constexpr uint64_t kMostRequested = 20;
// A hit never moves further than this from where the scores before the pass put it.
constexpr ptrdiff_t kMostDisplacement = 2;

constexpr float kBeliefBand = 0.05f;
constexpr float kConceptBand = 0.04f;
constexpr float kCausalBand = 0.03f;
constexpr float kPolicyBand = 0.02f;

float belief_factor(BeliefState state) {
  switch (state) {
    case BeliefState::Resolved: return 1.05f;
    case BeliefState::Unresolved: return 0.97f;
    case BeliefState::Singleton: return 1.02f;
    case BeliefState::Empty: return 1.0f;
  }
  return 1.0f;
}

void keep_largest(RerankFactors& factors, const Strings& ids, float factor) {
  for (const std::string& id : ids) {
    const auto [entry, added] = factors.try_emplace(id, factor);
    if (!added) entry->second = std::max(entry->second, factor);
  }
}

std::optional<float> policy_factor(const PolicyHint& hint) {
  const bool encouraging = is_encouraging(hint.action_kind);
  if (hint.state == PolicyHintState::Stable) {
    if (encouraging) return 1.02f;
    if (hint.action_kind == PolicyActionKind::Avoid) return 0.99f;
    return std::nullopt;
  }
  constexpr float kStrongCandidate = 0.7f;
  if (hint.state == PolicyHintState::Candidate && encouraging && hint.policy_strength >= kStrongCandidate) return 1.01f;
  return std::nullopt;
}

// One pass: scale the scores within the band, sort them, and pull back every hit that moved too far.
template <class FactorOf>
void rerank_pass(RecallHits& hits, float band, FactorOf factor_of) {
  // Sorting moves the ids, so the map keeps copies of them.
  HashMap<std::string, ptrdiff_t> before;
  for (size_t i = 0; i < hits.size(); ++i) before.emplace(hits[i].record.id, static_cast<ptrdiff_t>(i));

  for (RecallHit& hit : hits) {
    const float score = hit.score;
    const float lower = score - score * band;
    const float upper = score * band + score;
    hit.score = std::min(upper, std::max(lower, factor_of(hit.record.id) * score));
  }
  std::ranges::stable_sort(hits, std::ranges::greater{}, &RecallHit::score);

  // A swap never looks at scores, so the list may leave the pass out of order; the next pass sorts it again.
  for (size_t swaps = 0; swaps < hits.size(); ++swaps) {
    const auto too_far = std::ranges::find_if(hits, [&](const RecallHit& hit) {
      const ptrdiff_t at = &hit - hits.data();
      return std::abs(at - before.at(hit.record.id)) > kMostDisplacement;
    });
    if (too_far == hits.end()) return;
    const bool rose = before.at(too_far->record.id) > too_far - hits.begin();
    std::iter_swap(too_far, rose ? too_far + 1 : too_far - 1);
  }
}

bool covers_any(const RecallHits& hits, const RerankFactors& factors) {
  return std::ranges::any_of(hits, [&](const RecallHit& hit) { return factors.contains(hit.record.id); });
}

void rerank_by_factors(RecallHits& hits, const RerankFactors& factors, float band) {
  if (!covers_any(hits, factors)) return;
  rerank_pass(hits, band, [&](std::string_view id) {
    const auto found = factors.find(id);
    return found == factors.end() ? 1.0f : found->second;
  });
}

}  // namespace

RerankFactors concept_factors(const ConceptEngine& layer) {
  constexpr float kAbstractCandidate = 0.7f;
  RerankFactors factors;
  for (const auto& [concept_id, concept_entry] : layer.concepts) {
    if (concept_entry.state == ConceptState::Stable) {
      keep_largest(factors, concept_entry.record_ids, 1.04f);
    } else if (concept_entry.state == ConceptState::Candidate &&
               concept_entry.abstraction_score >= kAbstractCandidate) {
      keep_largest(factors, concept_entry.record_ids, 1.02f);
    }
  }
  return factors;
}

RerankFactors causal_factors(const CausalEngine& layer) {
  RerankFactors factors;
  for (const auto& [pattern_id, pattern] : layer.patterns) {
    if (pattern.state != CausalPatternState::Stable) continue;
    keep_largest(factors, pattern.effect_record_ids, 1.03f);
    keep_largest(factors, pattern.cause_record_ids, 1.01f);
  }
  return factors;
}

RerankFactors policy_factors(const PolicyEngine& layer) {
  RerankFactors factors;
  for (const auto& [hint_id, hint] : layer.hints) {
    const std::optional<float> factor = policy_factor(hint);
    if (!factor) continue;
    for (const std::string& id : hint.supporting_record_ids) {
      float& current = factors.try_emplace(id, 1.0f).first->second;
      if (*factor >= 1.0f ? *factor > current : *factor < current) current = *factor;
    }
  }
  return factors;
}

void rerank_hits(RecallHits& hits, uint64_t top_k, const RerankContext& context) {
  if (hits.size() < kLeastHits || top_k > kMostRequested) return;
  const RerankModes& modes = context.modes;

  if (modes.belief == BeliefRerankMode::Limited) {
    const auto belief_of = [&](std::string_view id) { return belief_for_record(context.beliefs, id); };
    if (std::ranges::any_of(hits, [&](const RecallHit& hit) { return belief_of(hit.record.id) != nullptr; })) {
      rerank_pass(hits, kBeliefBand, [&](std::string_view id) {
        const Belief* belief = belief_of(id);
        return belief ? belief_factor(belief->state) : 1.0f;
      });
    }
  }
  if (modes.concept_surface == ConceptSurfaceMode::Limited) {
    rerank_by_factors(hits, context.concepts, kConceptBand);
  }
  if (modes.causal == RerankMode::Limited) rerank_by_factors(hits, context.causal, kCausalBand);
  if (modes.policy == RerankMode::Limited) rerank_by_factors(hits, context.policies, kPolicyBand);
}

}  // namespace vesk
