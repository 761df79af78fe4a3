#include "maintenance/namespace_profiles.h"

#include <fmt/core.h>

#include <cmath>
#include <tuple>

#include "base/text.h"
#include "belief/belief.h"
#include "belief/instability.h"
#include "causal/causal_engine.h"
#include "concept/concept_engine.h"
#include "maintenance/descriptor_keys.h"
#include "maintenance/namespace_positions.h"
#include "relation/edges.h"
#include "table/record_table.h"

namespace vesk {
namespace {

constexpr size_t kMostSignatureTerms = 4;

void add_record_lists(NamespaceProfile& profile, const RecordTable& table, std::span<const Slot> slots,
                      const CrossNamespaceDigestOptions& options) {
  for (const Slot slot : slots) {
    const Record& record = table.at(slot);
    if (options.tags) {
      for (const std::string& tag : record.tags) profile.tags.push_back(to_lower(tag));
    }
    if (options.structural) {
      for (const Link& link : record.links) {
        const auto type = link.type();
        if (type && is_structural_type(*type)) profile.structural_relation_types.emplace_back(*type);
      }
    }
  }
  sort_unique(profile.tags);
  sort_unique(profile.structural_relation_types);
}

void add_record_figures(std::span<NamespaceProfile> profiles, const RecordTable& table,
                        const CrossNamespaceDigestOptions& options) {
  const bool wants_lists = !options.compact_summary && (options.tags || options.structural);
  for (NamespaceProfile& profile : profiles) {
    const auto slots = table.labels().with_role(Role::Namespace, profile.namespace_name);
    profile.record_count = slots.size();
    if (wants_lists) add_record_lists(profile, table, slots, options);
  }
}

// A confidence that is not a number ranks below every one that is.
bool is_more_confident(const ConceptCandidate* a, const ConceptCandidate* b) {
  const bool a_is_number = !std::isnan(a->confidence);
  const bool b_is_number = !std::isnan(b->confidence);
  if (a_is_number != b_is_number) return a_is_number;
  if (a_is_number && a->confidence != b->confidence) return a->confidence > b->confidence;
  return std::tie(a->key, a->id) < std::tie(b->key, b->id);
}

NamespaceTopConcept top_concept(const ConceptCandidate& candidate) {
  return {.concept_id = candidate.id,
          .key = candidate.key,
          .confidence = candidate.confidence,
          .state = lower_variant_name(candidate.state),
          .record_count = candidate.record_ids.size(),
          .belief_count = candidate.belief_ids.size()};
}

std::string concept_signature(const ConceptCandidate& candidate) {
  StringSet terms;
  for (const Strings* texts : {&candidate.core_terms, &candidate.tags}) {
    for (const std::string& text : *texts) {
      std::string term = normalize_term(text);
      if (!term.empty()) terms.insert(std::move(term));
    }
  }
  Strings first(terms.begin(), terms.end());
  keep_first(first, kMostSignatureTerms);
  return fmt::format("{}:{}", candidate.semantic_type, join(first, "+"));
}

void add_concept_figures(NamespaceProfile& profile, std::vector<const ConceptCandidate*> concepts,
                         const CrossNamespaceDigestOptions& options) {
  profile.concept_count = concepts.size();
  for (const ConceptCandidate* candidate : concepts) {
    if (candidate->state == ConceptState::Stable) ++profile.stable_concept_count;
  }
  if (!options.concepts || options.compact_summary) return;

  for (const ConceptCandidate* candidate : concepts)
    profile.concept_signatures.push_back(concept_signature(*candidate));
  sort_unique(profile.concept_signatures);

  keep_best(concepts, options.top_concepts_limit, is_more_confident);
  for (const ConceptCandidate* candidate : concepts) profile.top_concepts.push_back(top_concept(*candidate));
}

void add_concepts(std::span<NamespaceProfile> profiles, const NamespacePositions& positions, const ConceptEngine& layer,
                  const CrossNamespaceDigestOptions& options) {
  std::vector<std::vector<const ConceptCandidate*>> by_namespace(profiles.size());
  for (const auto& [id, candidate] : layer.concepts) {
    if (const auto position = positions.find(candidate.namespace_name)) by_namespace[*position].push_back(&candidate);
  }
  for (size_t position = 0; position < profiles.size(); ++position) {
    add_concept_figures(profiles[position], std::move(by_namespace[position]), options);
  }
}

std::string causal_signature(const CausalPattern& pattern, const RecordTable& table) {
  return fmt::format("{}=>{}", join(record_descriptor_keys(table, pattern.cause_record_ids), "+"),
                     join(record_descriptor_keys(table, pattern.effect_record_ids), "+"));
}

void add_causal_signatures(std::span<NamespaceProfile> profiles, const NamespacePositions& positions,
                           const CausalEngine& layer, const RecordTable& table) {
  for (const auto& [id, pattern] : layer.patterns) {
    const auto position = positions.find(pattern.namespace_name);
    if (position) profiles[*position].causal_signatures.push_back(causal_signature(pattern, table));
  }
  for (NamespaceProfile& profile : profiles) sort_unique(profile.causal_signatures);
}

void count_state(NamespaceBeliefStateSummary& summary, BeliefState state) {
  switch (state) {
    case BeliefState::Resolved: ++summary.resolved; return;
    case BeliefState::Unresolved: ++summary.unresolved; return;
    case BeliefState::Singleton: ++summary.singleton; return;
    case BeliefState::Empty: ++summary.empty; return;
  }
}

void add_belief_states(std::span<NamespaceProfile> profiles, const NamespacePositions& positions,
                       const BeliefEngine& layer) {
  std::vector<NamespaceBeliefStateSummary> summaries(profiles.size());
  std::vector<float> volatility_sums(profiles.size(), 0.0f);
  std::vector<uint64_t> belief_counts(profiles.size(), 0);
  for (const auto& entry : layer.beliefs) {
    const Belief& belief = entry.second;
    positions.for_each_owner_of_key(belief.key, [&](size_t position) {
      NamespaceBeliefStateSummary& summary = summaries[position];
      count_state(summary, belief.state);
      if (has_high_volatility(belief)) ++summary.high_volatility_count;
      volatility_sums[position] += belief.volatility;
      ++belief_counts[position];
    });
  }
  for (size_t position = 0; position < profiles.size(); ++position) {
    if (belief_counts[position] > 0) {
      summaries[position].avg_volatility = volatility_sums[position] / static_cast<float>(belief_counts[position]);
    }
    profiles[position].belief_state_summary = summaries[position];
  }
}

void add_correction_figures(std::span<NamespaceProfile> profiles, const std::vector<uint64_t>& correction_counts) {
  for (size_t position = 0; position < profiles.size(); ++position) {
    NamespaceProfile& profile = profiles[position];
    profile.correction_count = correction_counts[position];
    profile.correction_density = profile.record_count == 0 ? 0.0f
                                                           : static_cast<float>(correction_counts[position]) /
                                                                 static_cast<float>(profile.record_count);
  }
}

}  // namespace

std::vector<NamespaceProfile> build_namespace_profiles(const KnowledgeViews& views, std::span<const std::string> names,
                                                       const CrossNamespaceDigestOptions& options,
                                                       const std::optional<std::vector<uint64_t>>& correction_counts) {
  const NamespacePositions positions(names);
  std::vector<NamespaceProfile> profiles(names.size());
  for (size_t position = 0; position < names.size(); ++position) profiles[position].namespace_name = names[position];

  add_record_figures(profiles, views.records, options);
  add_concepts(profiles, positions, views.concepts, options);
  if (options.causal && !options.compact_summary)
    add_causal_signatures(profiles, positions, views.causal, views.records);
  if (options.belief_states) add_belief_states(profiles, positions, views.beliefs);
  if (correction_counts) add_correction_figures(profiles, *correction_counts);
  return profiles;
}

}  // namespace vesk
