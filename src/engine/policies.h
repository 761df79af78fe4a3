#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "policy/listings.h"
#include "policy/phase_report.h"
#include "policy/summaries.h"

// The operations on the policy hints. Where a namespace is optional, none means all of them.
namespace vesk {

class RecordSnapshot;

StartupValidationEvent load_policy_store(EngineState& engine);

// Rebuilds the hints from the other three layers and tries to save them. The caller holds no layer's lock.
PolicyPhaseReport run_policy_phase(EngineState& engine, const RecordSnapshot& snapshot);

std::vector<SurfacedPolicyHint> get_surfaced_policy_hints(const EngineState& engine, std::optional<uint64_t> limit);
std::vector<SurfacedPolicyHint> get_surfaced_policy_hints_for_namespace(const EngineState& engine,
                                                                        std::string_view namespace_name,
                                                                        std::optional<uint64_t> limit);
std::vector<PolicyHint> get_rejected_policy_hints(const EngineState& engine,
                                                  std::optional<std::string_view> namespace_name,
                                                  std::optional<uint64_t> limit);
std::vector<PolicyHint> get_suppressed_policy_hints(const EngineState& engine,
                                                    std::optional<std::string_view> namespace_name,
                                                    std::optional<uint64_t> limit);
std::vector<PolicyPressureArea> get_policy_pressure_report(const EngineState& engine,
                                                           std::optional<std::string_view> namespace_name,
                                                           std::optional<uint64_t> limit);
PolicyLifecycleSummary get_policy_lifecycle_summary(const EngineState& engine, std::optional<uint64_t> action_limit,
                                                    std::optional<uint64_t> domain_limit);

// Removes a hint until the next cycle, and returns whether there was one with this id. When the layer cannot be saved
// it throws, and nothing has changed.
bool remove_policy_hint(EngineState& engine, std::string_view id, std::string_view reason);
bool retract_policy_hint(EngineState& engine, std::string_view id);

}  // namespace vesk
