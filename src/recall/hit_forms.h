#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "concept/surfaced_concept.h"
#include "recall/hit.h"

// The dicts in which callers get hits. Each kind of recall shows its own choice of the same fields.
namespace vesk {

namespace hit_fields {

template <auto Member>
const auto& of_record(const RecallHit& hit) {
  return hit.record.*Member;
}

inline std::string_view level_of(const RecallHit& hit) { return display_name(hit.record.level); }
inline auto stated_trust_of(const RecallHit& hit) { return hit.record.metadata_value("trust_score"); }
inline auto source_of(const RecallHit& hit) { return hit.record.metadata_value("source"); }

constexpr auto kId = python_field("id", &of_record<&Record::id>);
constexpr auto kContent = python_field("content", &of_record<&Record::content>);
constexpr auto kScore = python_field("score", &RecallHit::score);
constexpr auto kLevel = python_field("level", &level_of);
constexpr auto kStrength = python_field("strength", &of_record<&Record::strength>);
constexpr auto kSalience = python_field("salience", &of_record<&Record::salience>);
constexpr auto kTags = python_field("tags", &of_record<&Record::tags>);
constexpr auto kCreatedAt = python_field("created_at", &of_record<&Record::created_at>);
constexpr auto kSourceType = python_field("source_type", &of_record<&Record::source_type>);
constexpr auto kMetadata = python_field("metadata", &of_record<&Record::metadata>);
constexpr auto kTrust = python_field("trust", &stated_trust_of).omitted_if_none();
constexpr auto kSource = python_field("source", &source_of).omitted_if_none();

}  // namespace hit_fields

// A hit with the concepts that its record belongs to, when the concept surface shows any.
struct AnnotatedHit : RecallHit {
  std::optional<std::vector<ConceptAnnotation>> concepts;
};

namespace hit_fields {

constexpr auto kConcepts = python_field("concepts", &AnnotatedHit::concepts).omitted_if_none();

}  // namespace hit_fields

struct StructuredHit : AnnotatedHit {
  static constexpr TypeInfo kInfo = plain_type("StructuredHit");
  static constexpr auto fields() {
    using namespace hit_fields;
    return std::tuple{kId,   kContent,    kScore, kLevel,  kStrength, kSalience,
                      kTags, kSourceType, kTrust, kSource, kConcepts};
  }
};

struct FullHit : AnnotatedHit {
  static constexpr TypeInfo kInfo = plain_type("FullHit");
  static constexpr auto fields() {
    using namespace hit_fields;
    return std::tuple{kId,         kContent,  kScore, kLevel,  kStrength, kTags,
                      kSourceType, kMetadata, kTrust, kSource, kConcepts};
  }
};

struct TemporalHit : AnnotatedHit {
  static constexpr TypeInfo kInfo = plain_type("TemporalHit");
  static constexpr auto fields() {
    using namespace hit_fields;
    return std::tuple{kId, kContent, kScore, kLevel, kStrength, kTags, kCreatedAt, kSourceType, kTrust, kConcepts};
  }
};

struct ScopedHit : RecallHit {
  static constexpr TypeInfo kInfo = plain_type("ScopedHit");
  static constexpr auto fields() {
    using namespace hit_fields;
    return std::tuple{kId, kContent, kScore, kLevel, kStrength, kTags, kSourceType, kMetadata};
  }
};

template <class Form>
std::vector<Form> hits_as(RecallHits hits) {
  std::vector<Form> forms;
  forms.reserve(hits.size());
  for (RecallHit& hit : hits) forms.push_back({std::move(hit)});
  return forms;
}

}  // namespace vesk
