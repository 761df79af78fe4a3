#include "engine/consequences.h"

#include "base/text.h"
#include "base/time.h"
#include "belief/belief_file.h"
#include "consequence/listing.h"
#include "consequence/world_verdict.h"
#include "engine/layer_files.h"
#include "engine/store.h"

namespace vesk {
namespace {

constexpr float kUnitLinkWeight = 0.8f;
constexpr uint64_t kDefaultListedUnits = 20;
constexpr uint64_t kMaxListedUnits = 500;

// A target need not be a record, and a link never leaves its namespace.
void link_to_named_records(const StringMap& links, Record& stored, RecordEdits& edits) {
  for (const auto& [relationship, target] : links) {
    const Record* other = trim(target).empty() ? nullptr : edits.table().find(target);
    if (other && other->namespace_name == stored.namespace_name) {
      edits.link_both_ways(stored.id, target, relationship, kUnitLinkWeight);
    }
  }
}

void apply_world_verdict(EngineState& engine, const ConsequenceUnit& unit) {
  const ConsequencePolarity polarity = consequence_polarity(unit);
  if (polarity == ConsequencePolarity::Inconclusive || unit.links.empty()) return;

  const bool refutes = polarity == ConsequencePolarity::Refutes;
  const WorldVerdict verdict = refutes ? WorldVerdict::Refuted : WorldVerdict::Confirmed;
  const std::string reason = "consequence_unit:" + unit.record_id;
  const auto select = [&](const BeliefEngine& layer) { return beliefs_to_move(layer, unit, verdict); };
  const auto change = [&](BeliefEngine& layer, const std::string& id) {
    Belief& belief = layer.beliefs.at(id);
    belief.world_verdict = verdict;
    belief.last_updated = now_seconds();
  };
  correct_entries(engine, kBeliefFile, engine.beliefs, {"belief", refutes ? "world_refute" : "world_confirm", reason},
                  select, change);
}

}  // namespace

ConsequenceUnit capture_consequence_unit(EngineState& engine, Observation observation) {
  ConsequenceUnit unit = draft_consequence_unit(std::move(observation));
  const auto link = std::bind_front(link_to_named_records, std::cref(unit.links));
  unit.record_id = store_with_channel(engine, consequence_request(unit), link).id;
  apply_world_verdict(engine, unit);
  return unit;
}

std::optional<std::string> record_world_fact(EngineState& engine, std::string situation, std::string action,
                                             std::string_view fact, std::optional<std::string> namespace_name) {
  const ConsequencePolarity polarity = parse_world_fact(fact);
  if (polarity == ConsequencePolarity::Inconclusive) return std::nullopt;

  Observation observation{.situation = std::move(situation),
                          .action = std::move(action),
                          .consequence = fmt::format("world fact: {}", polarity_text(polarity)),
                          .trust = polarity == ConsequencePolarity::Supports ? 1 : -1,
                          .provenance = Strings{"world:executable_judge"},
                          .namespace_name = std::move(namespace_name)};
  return capture_consequence_unit(engine, std::move(observation)).record_id;
}

ConsequenceVerdict consequence_verdict(const EngineState& engine, std::string_view situation, std::string_view action,
                                       std::optional<std::string_view> namespace_name) {
  return consequence_verdict_counts(*engine.records.read(), situation, action, namespace_name);
}

bool should_abstain_on(const EngineState& engine, std::string_view situation, std::string_view action,
                       std::optional<std::string_view> namespace_name) {
  return consequence_verdict(engine, situation, action, namespace_name).abstain();
}

ConsequencePolicyHintDict consequence_policy_hint(const EngineState& engine, std::string_view situation,
                                                  std::string_view action,
                                                  std::optional<std::string_view> namespace_name) {
  return {hint_for_verdict(consequence_verdict(engine, situation, action, namespace_name), situation, action)};
}

std::optional<ConsequenceUnitDict> get_consequence_unit(const EngineState& engine, std::string_view record_id) {
  const auto table = engine.records.read();
  const Record* record = table->find(record_id);
  std::optional<ConsequenceUnit> unit = record ? parse_consequence_unit(*record) : std::nullopt;
  if (!unit) return std::nullopt;
  return ConsequenceUnitDict{std::move(*unit)};
}

std::optional<std::string> explain_consequence_unit(const EngineState& engine, std::string_view record_id) {
  const auto unit = get_consequence_unit(engine, record_id);
  return unit ? std::optional(consequence_readout(*unit)) : std::nullopt;
}

std::vector<ConsequenceUnitDict> get_consequence_units(const EngineState& engine, std::optional<std::string_view> query,
                                                       std::optional<uint64_t> limit,
                                                       std::optional<std::string_view> namespace_name) {
  const uint64_t count = std::clamp<uint64_t>(limit.value_or(kDefaultListedUnits), 1, kMaxListedUnits);
  return list_consequence_units(*engine.records.read(), query.value_or(""), namespace_name, count);
}

}  // namespace vesk
