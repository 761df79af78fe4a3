#include "consequence/unit.h"

#include "base/json.h"
#include "base/text.h"
#include "base/time.h"
#include "record/conventions.h"

namespace vesk {
namespace {

constexpr const char* kConsequenceKey = "cu_consequence";
constexpr const char* kTrustKey = "cu_trust";
constexpr const char* kScopeKey = "cu_scope";
constexpr const char* kProvenanceKey = "cu_provenance";
constexpr const char* kCapturedAtKey = "cu_captured_at";
constexpr const char* kLinksKey = "cu_links";

std::string required_text(std::string_view text, std::string_view name) {
  text = trim(text);
  if (text.empty()) fail("Consequence {} cannot be empty", name);
  return std::string(text);
}

Strings tags_of(const ConsequenceUnit& unit) {
  Strings unit_tags{std::string(tags::kConsequenceUnit), "outcome",
                    std::string(polarity_tag(consequence_polarity(unit)))};
  for (const std::string& entry : unit.scope) {
    if (!trim(entry).empty()) unit_tags.push_back(fmt::format("scope:{}", trim(entry)));
  }
  return unit_tags;
}

StringMap metadata_of(const ConsequenceUnit& unit) {
  StringMap metadata{{"kind", "consequence_unit"},
                     {std::string(keys::kSituation), unit.situation},
                     {std::string(keys::kAction), unit.action},
                     {kConsequenceKey, unit.consequence},
                     {kTrustKey, std::to_string(unit.trust)},
                     {kScopeKey, join(unit.scope, "\n")},
                     {kProvenanceKey, join(unit.provenance, "\n")},
                     {kCapturedAtKey, fmt::format("{:.6f}", unit.captured_at)}};
  if (!unit.links.empty()) metadata.emplace(kLinksKey, to_json(unit.links));
  return metadata;
}

Strings nonblank_lines(std::string_view text) {
  Strings lines;
  for (const std::string_view line : split(text, '\n')) {
    if (!trim(line).empty()) lines.emplace_back(trim(line));
  }
  return lines;
}

int32_t trust_of(const Record& record) { return parse_number<int32_t>(record.metadata_text(kTrustKey)).value_or(0); }

// A NaN has no place in an order by time, so it counts as unreadable.
double captured_at_of(const Record& record) {
  const auto stated = parse_number<double>(record.metadata_text(kCapturedAtKey));
  return stated && !std::isnan(*stated) ? *stated : record.created_at;
}

StringMap links_of(const Record& record) {
  const auto json = record.metadata_value(kLinksKey);
  return json ? try_from_json<StringMap>(*json).value_or(StringMap{}) : StringMap{};
}

}  // namespace

ConsequencePolarity consequence_polarity(const ConsequenceUnit& unit) {
  return consequence_polarity(unit.trust, unit.consequence);
}

std::string consequence_readout(const ConsequenceUnit& unit) {
  return fmt::format("state `{}` action `{}` consequence `{}` trust {} scope [{}]", unit.situation, unit.action,
                     unit.consequence, unit.trust, join(unit.scope, ", "));
}

ConsequenceUnit draft_consequence_unit(Observation observation) {
  ConsequenceUnit unit;
  unit.situation = required_text(observation.situation, "situation");
  unit.action = required_text(observation.action, "action");
  unit.consequence = required_text(observation.consequence, "result");
  unit.namespace_name = std::move(observation.namespace_name).value_or(std::string(kDefaultNamespace));
  fail_on(validate_namespace(unit.namespace_name));

  unit.trust = observation.trust;
  unit.scope = std::move(observation.scope).value_or(Strings{});
  unit.provenance = std::move(observation.provenance).value_or(Strings{});
  if (unit.provenance.empty()) unit.provenance.emplace_back("sdk:capture_consequence");
  unit.links = std::move(observation.links).value_or(StringMap{});
  unit.captured_at = now_seconds();
  return unit;
}

StoreRequest consequence_request(const ConsequenceUnit& unit) {
  return {.content = fmt::format("[CONSEQUENCE] situation={} | action={} | consequence={} | trust={} | scope={}",
                                 unit.situation, unit.action, unit.consequence, unit.trust, join(unit.scope, ",")),
          .level = Level::Decisions,
          .tags = tags_of(unit),
          .content_type = "json",
          .metadata = metadata_of(unit),
          .deduplicate = false,
          .namespace_name = unit.namespace_name,
          .semantic_type = "decision"};
}

std::optional<ConsequenceUnit> parse_consequence_unit(const Record& record) {
  if (!is_consequence_unit(record)) return std::nullopt;
  return ConsequenceUnit{.record_id = record.id,
                         .situation = std::string(record.metadata_text(keys::kSituation)),
                         .action = std::string(record.metadata_text(keys::kAction)),
                         .consequence = std::string(record.metadata_text(kConsequenceKey)),
                         .trust = trust_of(record),
                         .scope = nonblank_lines(record.metadata_text(kScopeKey)),
                         .provenance = nonblank_lines(record.metadata_text(kProvenanceKey)),
                         .links = links_of(record),
                         .namespace_name = record.namespace_name,
                         .captured_at = captured_at_of(record)};
}

std::optional<ConsequencePolarity> consequence_polarity_of(const Record& record) {
  if (!is_consequence_unit(record)) return std::nullopt;
  return consequence_polarity(trust_of(record), record.metadata_text(kConsequenceKey));
}

}  // namespace vesk
