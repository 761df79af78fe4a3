#include "engine/settings.h"

#include "base/error.h"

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

uint64_t load_synonyms(EngineState& engine, std::string_view path) {
  const std::vector<Strings> groups =
      with_error_kind(ErrorKind::Os, [&] { return parse_synonym_groups(read_text_file(path)); });
  const auto synonyms = engine.synonyms.write();
  uint64_t words = 0;
  for (const Strings& group : groups) {
    add_synonym_group(*synonyms, group);
    words += group.size();
  }
  return words;
}

bool has_synonyms(const EngineState& engine) { return !engine.synonyms.read()->empty(); }

float get_credibility(const EngineState& engine, std::string_view url) {
  return engine.credibility.read()->url_credibility(url);
}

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
