#include "engine/settings.h"

#include "binding/subjects.h"

namespace vesk::binding {

Methods settings_methods() {
  return {
      method<&get_taxonomy>("get_taxonomy"),
      method<&set_taxonomy>("set_taxonomy", {"taxonomy"}),
      method<&set_trust_config>("set_trust_config", {"config"}),
      method<&configure_maintenance>("configure_maintenance", {"config"}),
      method<&load_synonyms>("load_synonyms", {"path"}),
      method<&has_synonyms>("has_synonyms"),
      method<&get_credibility>("get_credibility", {"url"}),
      method<&set_credibility_override>("set_credibility_override", {"domain", "score"}),
      method<&record_tool_failure>("record_tool_failure", {"tool_name"}),
      method<&record_tool_success>("record_tool_success", {"tool_name"}),
      method<&is_tool_available>("is_tool_available", {"tool_name"}),
      method<&tool_health>("tool_health"),
  };
}

}  // namespace vesk::binding
