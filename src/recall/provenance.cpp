#include "recall/provenance.h"

#include "base/number.h"
#include "base/text.h"
#include "record/conventions.h"

namespace vesk {
namespace {

constexpr std::string_view kLivedTokens[] = {"exec", "fetch", "cycle_recorder", "capture_consequence", "cmake"};
constexpr std::string_view kLivedPrefixes[] = {"sdk", "world", "tool", "test"};
constexpr std::string_view kModelTokens[] = {"generated", "model", "llm"};

constexpr float kMultiplierByProvenance[] = {0.7f, 1.0f, 1.3f};

Provenance provenance_of_line(std::string_view line) {
  const std::vector<std::string_view> tokens =
      runs_of(line, [](char32_t c) { return !is_whitespace(c) && c != '/' && c != ':' && c != '|'; });
  const auto names_any = [&](const auto& known) { return std::ranges::find_first_of(tokens, known) != tokens.end(); };
  const std::string_view prefix = trim(line.substr(0, line.find(':')));

  if (names_any(kLivedTokens) || contains(kLivedPrefixes, prefix)) return Provenance::LivedConsequence;
  return tokens.empty() || names_any(kModelTokens) ? Provenance::ModelGenerated : Provenance::ExternalSource;
}

// The most reliable line decides.
Provenance provenance_of_lines(std::string_view lines) {
  Provenance best = Provenance::ModelGenerated;
  for (const std::string_view line : split(lines, '\n')) best = std::max(best, provenance_of_line(ascii_lower(line)));
  return best;
}

}  // namespace

Provenance provenance_of(const Record& record) {
  if (record.has_tag(tags::kConsequenceSupport) || record.has_tag(tags::kConsequenceRefute)) {
    return Provenance::LivedConsequence;
  }
  const std::string_view lines = trim(record.metadata_value("cu_provenance").value_or(""));
  if (!lines.empty()) return provenance_of_lines(lines);

  const bool from_model = record.source_type == "inferred" || record.source_type == "generated";
  return from_model ? Provenance::ModelGenerated : Provenance::ExternalSource;
}

std::vector<ProvenanceHit> rank_by_provenance(RecallHits hits) {
  std::vector<ProvenanceHit> ranked;
  for (RecallHit& hit : hits) {
    const Provenance provenance = provenance_of(hit.record);
    const float effective = clamp_unit(kMultiplierByProvenance[static_cast<size_t>(provenance)] * hit.score);
    ranked.push_back({{effective, std::move(hit.record)}, hit.score, provenance});
  }
  sort_descending(ranked, &RecallHit::score);
  return ranked;
}

}  // namespace vesk
