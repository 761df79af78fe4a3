#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consequence/unit.h"
#include "consequence/verdict.h"
#include "engine/engine_state.h"

// What actions have led to. A capture without a namespace goes to the default one; a question without one is put to
// all of them.
namespace vesk {

// Stores the unit together with its links to records, and then lets it move the world verdict of the beliefs that it
// reaches. When those cannot be saved it throws with the beliefs unchanged, and the unit stays stored.
ConsequenceUnit capture_consequence_unit(EngineState& engine, Observation observation);

// Captures a fact as world_fact_from_output words it, and gives the unit's id. An inconclusive fact records nothing.
std::optional<std::string> record_world_fact(EngineState& engine, std::string situation, std::string action,
                                             std::string_view fact, std::optional<std::string> namespace_name);

ConsequenceVerdict consequence_verdict(const EngineState& engine, std::string_view situation, std::string_view action,
                                       std::optional<std::string_view> namespace_name);
bool should_abstain_on(const EngineState& engine, std::string_view situation, std::string_view action,
                       std::optional<std::string_view> namespace_name);
ConsequencePolicyHintDict consequence_policy_hint(const EngineState& engine, std::string_view situation,
                                                  std::string_view action,
                                                  std::optional<std::string_view> namespace_name);

// Both give nothing when the record is missing or is not a consequence unit.
std::optional<ConsequenceUnitDict> get_consequence_unit(const EngineState& engine, std::string_view record_id);
std::optional<std::string> explain_consequence_unit(const EngineState& engine, std::string_view record_id);

// Newest first. The limit is 20 unless given, and is brought into the range from 1 to 500.
std::vector<ConsequenceUnitDict> get_consequence_units(const EngineState& engine, std::optional<std::string_view> query,
                                                       std::optional<uint64_t> limit,
                                                       std::optional<std::string_view> namespace_name);

}  // namespace vesk
