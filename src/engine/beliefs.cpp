#include "engine/beliefs.h"

#include "base/time.h"
#include "belief/belief_file.h"
#include "belief/update.h"
#include "engine/layer_files.h"
#include "maintenance/belief_feedback.h"

namespace vesk {

StartupValidationEvent load_belief_store(EngineState& engine) {
  return load_layer(engine, kBeliefFile, engine.beliefs,
                    [](const BeliefEngine& layer) { return fmt::format("loaded {} beliefs", layer.beliefs.size()); });
}

BeliefPhaseReport run_belief_phase(EngineState& engine, const RecordSnapshot& snapshot, ClusterMemo& memo) {
  // The comparing takes most of the time and needs no lock: these two settings never change after the open.
  const CoarseKeyMode mode = engine.beliefs.read()->coarse_key_mode;
  const std::optional<float> threshold = engine.beliefs.read()->claim_similarity_override;
  ClaimsByGroup claims = find_claims(snapshot, mode, threshold, memo);

  const auto layer = engine.beliefs.write();
  const BeliefPhaseReport report = update_beliefs(*layer, std::move(claims), now_seconds());
  try_save_layer(engine, kBeliefFile, *layer);
  return report;
}

FeedbackAuditReport run_belief_feedback(EngineState& engine) {
  const auto beliefs = engine.beliefs.write();
  const auto causal = engine.causal.read();
  const auto policies = engine.policies.read();
  FeedbackAuditReport report = feed_back_to_beliefs(*beliefs, *causal, *policies, now_seconds());
  if (report.beliefs_touched > 0) try_save_layer(engine, kBeliefFile, *beliefs);
  return report;
}

std::vector<Belief> get_high_volatility_beliefs(const EngineState& engine, std::optional<float> min_volatility,
                                                std::optional<uint64_t> limit) {
  return high_volatility_beliefs(*engine.beliefs.read(), min_volatility, limit);
}

std::vector<Belief> get_low_stability_beliefs(const EngineState& engine, std::optional<float> max_stability,
                                              std::optional<uint64_t> limit) {
  return low_stability_beliefs(*engine.beliefs.read(), max_stability, limit);
}

std::vector<ContradictionCluster> contradiction_clusters(const EngineState& engine,
                                                         std::optional<std::string_view> namespace_name,
                                                         std::optional<uint64_t> limit) {
  const auto table = engine.records.read();
  return scan_contradictions(*table, *engine.beliefs.read(), namespace_name, limit);
}

BeliefInstabilitySummary get_belief_instability_summary(const EngineState& engine) {
  const auto table = engine.records.read();
  return belief_instability_summary(*table, *engine.beliefs.read());
}

bool deprecate_belief(EngineState& engine, std::string_view id) {
  return deprecate_belief_with_reason(engine, id, "manual_deprecation");
}

bool deprecate_belief_with_reason(EngineState& engine, std::string_view id, std::string_view reason) {
  return correct_entries(
      engine, kBeliefFile, engine.beliefs, {"belief", "deprecate", reason}, entry_with_id(&BeliefEngine::beliefs, id),
      [](BeliefEngine& layer, const std::string& target) { deprecate(layer.beliefs.at(target), now_seconds()); });
}

}  // namespace vesk
