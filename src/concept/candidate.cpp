#include "concept/candidate.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "base/bytes.h"
#include "base/error.h"
#include "base/hash.h"
#include "base/hash_map.h"
#include "base/number.h"
#include "base/text.h"
#include "base/time.h"
#include "concept/terms.h"

namespace vesk {
namespace {

void choose_terms(ConceptCandidate& candidate, const std::vector<const Record*>& records) {
  constexpr double kCoreShare = 0.7;
  constexpr double kShellShare = 0.2;

  HashMap<std::string, size_t> records_by_term;
  for (const Record* record : records) {
    for (std::string& term : naming_terms(record->content)) ++records_by_term[std::move(term)];
  }
  for (const auto& [term, count] : records_by_term) {
    const double share = static_cast<double>(count) / static_cast<double>(records.size());
    if (share >= kShellShare) (share >= kCoreShare ? candidate.core_terms : candidate.shell_terms).push_back(term);
  }
  std::ranges::sort(candidate.core_terms);
  std::ranges::sort(candidate.shell_terms);
}

// The tags in the keys of at least half the beliefs. For a key without tags, its semantic type stands in.
Strings common_key_tags(const Seeds& cluster) {
  std::map<std::string_view, size_t> counts;
  for (const Seed* seed : cluster) {
    const auto parts = split(seed->belief->key, ':');
    if (parts.size() < 2) continue;
    for (const std::string_view tag : split(parts[1], ',')) ++counts[tag];
  }
  Strings tags;
  for (const auto& [tag, count] : counts) {
    if (2 * count >= cluster.size()) tags.emplace_back(tag);
  }
  return tags;
}

float sum_of(const Seeds& cluster, float Belief::*measure) {
  float sum = 0;
  for (const Seed* seed : cluster) sum += seed->belief->*measure;
  return sum;
}

// By the SDR bits, whatever the seeds were clustered by.
float cohesion_of(const Seeds& cluster) {
  const std::vector<SeedPair> pairs = compare_seeds(cluster, SimilarityMode::SdrTanimoto);
  float sum = 0;
  for (const SeedPair& pair : pairs) sum += pair.similarity;
  return ratio(sum, pairs.size());
}

float abstraction_score_of(const ConceptCandidate& candidate) {
  constexpr float kHalfSaturatedStability = 3.0f;
  const float support = std::min(std::log(candidate.support_mass + 1.0f), 1.0f);
  const float stability = candidate.stability / (candidate.stability + kHalfSaturatedStability);
  return candidate.confidence * 0.25f + support * 0.35f + stability * 0.2f + candidate.cohesion * 0.2f;
}

ConceptState state_of(float abstraction_score) {
  constexpr float kStableScore = 0.75f;
  constexpr float kCandidateScore = 0.5f;
  if (abstraction_score >= kStableScore) return ConceptState::Stable;
  return abstraction_score >= kCandidateScore ? ConceptState::Candidate : ConceptState::Rejected;
}

void score(ConceptCandidate& candidate, const Seeds& cluster) {
  candidate.support_mass = sum_of(cluster, &Belief::support_mass);
  candidate.confidence = ratio(sum_of(cluster, &Belief::confidence), cluster.size());
  candidate.stability = ratio(sum_of(cluster, &Belief::stability), cluster.size());
  candidate.cohesion = cohesion_of(cluster);
  candidate.abstraction_score = abstraction_score_of(candidate);
  candidate.state = state_of(candidate.abstraction_score);
}

// Tells apart clusters that share their tags and core terms.
uint32_t fingerprint_of(const Seeds& cluster) {
  SdrUnion all;
  for (const Seed* seed : cluster) all.add(seed->centroid);
  std::string bytes;
  for (const uint16_t bit : all.bits()) put_number<uint16_t>(bytes, bit);
  return static_cast<uint32_t>(xxh3(bytes));
}

std::string key_of(const ConceptCandidate& candidate, const Seeds& cluster) {
  constexpr size_t kTermsInKey = 5;
  const auto terms = std::span(candidate.core_terms).first(std::min(candidate.core_terms.size(), kTermsInKey));
  return fmt::format("{}:{}:{}:{}:{:08x}", candidate.namespace_name, join(candidate.tags, ","), candidate.semantic_type,
                     join(terms, ","), fingerprint_of(cluster));
}

}  // namespace

std::optional<ConceptCandidate> build_concept_candidate(const Seeds& cluster) {
  ConceptCandidate candidate;
  std::vector<const Record*> records;
  for (const Seed* seed : cluster) {
    candidate.belief_ids.push_back(seed->belief->id);
    append_all(candidate.record_ids, seed->record_ids);
    append_all(records, seed->records);
  }
  sort_unique(candidate.record_ids);
  sort_unique(records);
  if (records.empty()) return std::nullopt;

  const Seed* leader =
      std::ranges::min(cluster, {}, [](const Seed* seed) { return std::string_view(seed->belief->key); });
  candidate.namespace_name = leader->key.namespace_name;
  candidate.semantic_type = leader->key.semantic_type;
  candidate.tags = common_key_tags(cluster);
  choose_terms(candidate, records);
  score(candidate, cluster);
  candidate.key = key_of(candidate, cluster);
  candidate.id = "c-" + derived_id(candidate.key);
  candidate.last_updated = now_seconds();
  return candidate;
}

}  // namespace vesk
