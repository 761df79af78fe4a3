#include "engine/policies.h"

#include "engine/layer_files.h"
#include "policy/generation.h"

namespace vesk {
namespace {

constexpr StateFile kPolicyFile{
    .surface = "policy",
    .name = "policies.cog",
    .missing_detail = "policy store missing; started with empty policy engine",
};

void remove_hint(PolicyEngine& layer, const std::string& id) {
  layer.key_index.erase(layer.hints.at(id).key);
  layer.hints.erase(id);
}

}  // namespace

StartupValidationEvent load_policy_store(EngineState& engine) {
  return load_layer(engine, kPolicyFile, engine.policies, [](const PolicyEngine& layer) {
    return fmt::format("loaded {} policy hints", layer.hints.size());
  });
}

PolicyPhaseReport run_policy_phase(EngineState& engine, const RecordSnapshot& snapshot) {
  const auto beliefs = engine.beliefs.read();
  const auto concepts = engine.concepts.read();
  const auto causal = engine.causal.read();
  const auto policies = engine.policies.write();
  const PolicyPhaseReport report = generate_policy_hints(*policies, *causal, *concepts, *beliefs, snapshot);
  try_save_layer(engine, kPolicyFile, *policies);
  return report;
}

std::vector<SurfacedPolicyHint> get_surfaced_policy_hints(const EngineState& engine, std::optional<uint64_t> limit) {
  return surfaced_policy_hints(*engine.policies.read(), std::nullopt, limit);
}

std::vector<SurfacedPolicyHint> get_surfaced_policy_hints_for_namespace(const EngineState& engine,
                                                                        std::string_view namespace_name,
                                                                        std::optional<uint64_t> limit) {
  return surfaced_policy_hints(*engine.policies.read(), namespace_name, limit);
}

std::vector<PolicyHint> get_rejected_policy_hints(const EngineState& engine,
                                                  std::optional<std::string_view> namespace_name,
                                                  std::optional<uint64_t> limit) {
  return list_policy_hints_by_state(*engine.policies.read(), PolicyHintState::Rejected, namespace_name, limit);
}

std::vector<PolicyHint> get_suppressed_policy_hints(const EngineState& engine,
                                                    std::optional<std::string_view> namespace_name,
                                                    std::optional<uint64_t> limit) {
  return list_policy_hints_by_state(*engine.policies.read(), PolicyHintState::Suppressed, namespace_name, limit);
}

std::vector<PolicyPressureArea> get_policy_pressure_report(const EngineState& engine,
                                                           std::optional<std::string_view> namespace_name,
                                                           std::optional<uint64_t> limit) {
  return collect_policy_pressure_areas(*engine.policies.read(), namespace_name, limit);
}

PolicyLifecycleSummary get_policy_lifecycle_summary(const EngineState& engine, std::optional<uint64_t> action_limit,
                                                    std::optional<uint64_t> domain_limit) {
  return policy_lifecycle_summary(*engine.policies.read(), action_limit, domain_limit);
}

bool remove_policy_hint(EngineState& engine, std::string_view id, std::string_view reason) {
  return correct_entries(engine, kPolicyFile, engine.policies, {"policy_hint", "retract", reason},
                         entry_with_id(&PolicyEngine::hints, id), remove_hint);
}

bool retract_policy_hint(EngineState& engine, std::string_view id) {
  return remove_policy_hint(engine, id, "manual_retraction");
}

}  // namespace vesk
