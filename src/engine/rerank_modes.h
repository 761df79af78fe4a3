#pragma once

#include <string_view>

#include "engine/engine_state.h"

// The switches of the knowledge layers' say in a recall. None is saved. A mode is named in lower case, and any other
// text means Off.
namespace vesk {

void set_belief_rerank_mode(EngineState& engine, std::string_view mode);
void set_concept_surface_mode(EngineState& engine, std::string_view mode);
void set_causal_rerank_mode(EngineState& engine, std::string_view mode);
void set_policy_rerank_mode(EngineState& engine, std::string_view mode);

// Lets every layer sway recalls, and trusts explicit causal links from the layer's next change on.
void enable_full_cognitive_stack(EngineState& engine);
// Leaves the causal evidence mode as it is.
void disable_full_cognitive_stack(EngineState& engine);

}  // namespace vesk
