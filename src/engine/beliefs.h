#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "belief/claims.h"
#include "belief/contradictions.h"
#include "belief/instability.h"
#include "belief/phase_report.h"
#include "engine/engine_state.h"
#include "maintenance/feedback_audit.h"

namespace vesk {

StartupValidationEvent load_belief_store(EngineState& engine);

// The maintenance cycle's step that brings the beliefs up to date with the records, and saves them.
BeliefPhaseReport run_belief_phase(EngineState& engine, const RecordSnapshot& snapshot, ClusterMemo& memo);

// The cycle's step, after the policy phase, in which the causal patterns and policy hints push the beliefs they rest
// on. Saves the beliefs when any changed; a failed save is not reported. The caller holds no layer's lock.
FeedbackAuditReport run_belief_feedback(EngineState& engine);

std::vector<Belief> get_high_volatility_beliefs(const EngineState& engine, std::optional<float> min_volatility,
                                                std::optional<uint64_t> limit);
std::vector<Belief> get_low_stability_beliefs(const EngineState& engine, std::optional<float> max_stability,
                                              std::optional<uint64_t> limit);
std::vector<ContradictionCluster> contradiction_clusters(const EngineState& engine,
                                                         std::optional<std::string_view> namespace_name,
                                                         std::optional<uint64_t> limit);
BeliefInstabilitySummary get_belief_instability_summary(const EngineState& engine);

// Each returns false when there is no such belief. A deprecation lasts until the next maintenance cycle.
bool deprecate_belief(EngineState& engine, std::string_view id);
bool deprecate_belief_with_reason(EngineState& engine, std::string_view id, std::string_view reason);

}  // namespace vesk
