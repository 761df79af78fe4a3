#include "engine/causal.h"

#include "base/time.h"
#include "causal/discovery.h"
#include "engine/layer_files.h"

namespace vesk {
namespace {

constexpr StateFile kCausalFile{
    .surface = "causal",
    .name = "causal.cog",
    .missing_detail = "causal store missing; started with empty causal engine",
};

}  // namespace

StartupValidationEvent load_causal_store(EngineState& engine) {
  return load_layer(engine, kCausalFile, engine.causal, [](const CausalEngine& layer) {
    return fmt::format("loaded {} causal patterns", layer.patterns.size());
  });
}

CausalPhaseReport run_causal_phase(EngineState& engine, const RecordSnapshot& snapshot) {
  const auto beliefs = engine.beliefs.read();
  const auto causal = engine.causal.write();
  const CausalPhaseReport report = discover_causal_patterns(*causal, *beliefs, snapshot);
  try_save_layer(engine, kCausalFile, *causal);
  return report;
}

void set_causal_evidence_mode(EngineState& engine, std::string_view mode) {
  engine.causal.write()->evidence_mode = parse_evidence_mode(mode);
}

bool invalidate_pattern(EngineState& engine, std::string_view id, std::string_view reason) {
  const auto invalidate = [&](CausalEngine& layer, const std::string& target) {
    CausalPattern& pattern = layer.patterns.at(target);
    pattern.state = CausalPatternState::Invalidated;
    pattern.invalidation_reason = reason;
    pattern.invalidated_at = now_seconds();
  };
  return correct_entries(engine, kCausalFile, engine.causal, {"causal_pattern", "invalidate", reason},
                         entry_with_id(&CausalEngine::patterns, id), invalidate);
}

bool invalidate_causal_pattern(EngineState& engine, std::string_view id) {
  return invalidate_pattern(engine, id, "manual_invalidation");
}

bool retract_causal_pattern(EngineState& engine, std::string_view id) {
  return invalidate_pattern(engine, id, "manual_retraction");
}

bool retract_causal_pattern_with_reason(EngineState& engine, std::string_view id, std::string_view reason) {
  return invalidate_pattern(engine, id, reason);
}

}  // namespace vesk
