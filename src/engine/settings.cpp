#include "engine/settings.h"

namespace vesk {

TagTaxonomy get_taxonomy(const EngineState& engine) { return engine.taxonomy.copy(); }

void set_taxonomy(EngineState& engine, TagTaxonomy taxonomy) { engine.taxonomy.set(std::move(taxonomy)); }

void set_trust_config(EngineState& engine, TrustConfig config) {
  engine.trust_config.set(std::move(config));
  engine.recall_generation.advance();
}

void configure_maintenance(EngineState& engine, MaintenanceConfig config) {
  engine.maintenance_config.set(std::move(config));
}

float get_credibility(const EngineState& engine, std::string_view url) { return engine.credibility.read()->score(url); }

void set_credibility_override(EngineState& engine, std::string_view domain, float score) {
  engine.credibility.write()->set_override(domain, score);
}

void record_tool_failure(EngineState& engine, std::string_view tool_name) {
  engine.tool_breakers.write()->record_failure(tool_name);
}

void record_tool_success(EngineState& engine, std::string_view tool_name) {
  engine.tool_breakers.write()->record_success(tool_name);
}

bool is_tool_available(const EngineState& engine, std::string_view tool_name) {
  return engine.tool_breakers.read()->is_available(tool_name);
}

StringMap tool_health(const EngineState& engine) { return engine.tool_breakers.read()->health(); }

}  // namespace vesk
