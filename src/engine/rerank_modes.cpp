#include "engine/rerank_modes.h"

#include "base/text.h"

namespace vesk {
namespace {

template <class Mode>
Mode parse_mode(std::string_view text) {
  const auto& names = kEnumInfo<Mode>.names;
  const auto found = std::ranges::find(names, text, [](std::string_view name) { return ascii_lower(name); });
  return found == names.end() ? Mode::Off : static_cast<Mode>(found - names.begin());
}

// A recall cached under other modes keeps its order and scores until it expires or a write clears the caches.
template <class Change>
void change_modes(EngineState& engine, Change change) {
  change(*engine.rerank_modes.write());
}

template <class Mode>
void set_mode(EngineState& engine, Mode RerankModes::*member, std::string_view text) {
  change_modes(engine, [&](RerankModes& modes) { modes.*member = parse_mode<Mode>(text); });
}

}  // namespace

void set_belief_rerank_mode(EngineState& engine, std::string_view mode) {
  set_mode(engine, &RerankModes::belief, mode);
}

void set_concept_surface_mode(EngineState& engine, std::string_view mode) {
  set_mode(engine, &RerankModes::concept_surface, mode);
}

void set_causal_rerank_mode(EngineState& engine, std::string_view mode) {
  set_mode(engine, &RerankModes::causal, mode);
}

void set_policy_rerank_mode(EngineState& engine, std::string_view mode) {
  set_mode(engine, &RerankModes::policy, mode);
}

void enable_full_cognitive_stack(EngineState& engine) {
  change_modes(engine, [](RerankModes& modes) {
    modes = {BeliefRerankMode::Limited, ConceptSurfaceMode::Limited, RerankMode::Limited, RerankMode::Limited};
  });
  engine.causal.write()->evidence_mode = CausalEvidenceMode::ExplicitTrusted;
}

void disable_full_cognitive_stack(EngineState& engine) {
  change_modes(engine, [](RerankModes& modes) {
    modes = {BeliefRerankMode::Off, ConceptSurfaceMode::Off, RerankMode::Off, RerankMode::Off};
  });
}

}  // namespace vesk
