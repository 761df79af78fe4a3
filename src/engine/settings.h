#pragma once

#include <string_view>

#include "engine/engine_state.h"

// What a caller can tune or report at run time. None of it is saved.
namespace vesk {

TagTaxonomy get_taxonomy(const EngineState& engine);
void set_taxonomy(EngineState& engine, TagTaxonomy taxonomy);
void set_trust_config(EngineState& engine, TrustConfig config);
void configure_maintenance(EngineState& engine, MaintenanceConfig config);

// Adds the groups of a TOML file and returns the number of their words. Recall does not consult them.
uint64_t load_synonyms(EngineState& engine, std::string_view path);
bool has_synonyms(const EngineState& engine);

float get_credibility(const EngineState& engine, std::string_view url);
void set_credibility_override(EngineState& engine, std::string_view domain, float score);

void record_tool_failure(EngineState& engine, std::string_view tool_name);
void record_tool_success(EngineState& engine, std::string_view tool_name);
bool is_tool_available(const EngineState& engine, std::string_view tool_name);
StringMap tool_health(const EngineState& engine);

}  // namespace vesk
