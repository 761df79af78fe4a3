#include "identity/persona.h"

#include "base/json.h"
#include "base/text.h"
#include "record/conventions.h"

namespace vesk {
namespace {

constexpr const char* kPersonaJsonKey = "persona_json";

struct StyleRule {
  float PersonaTraits::*trait;
  float above;
  const char* phrase;
};

constexpr StyleRule kStyleRules[] = {{&PersonaTraits::humor, 0.6f, "feel free to use light humor"},
                                     {&PersonaTraits::formality, 0.7f, "maintain a professional tone"},
                                     {&PersonaTraits::conciseness, 0.8f, "be especially concise"}};

Strings style_phrases(const PersonaTraits& traits) {
  Strings phrases;
  for (const StyleRule& rule : kStyleRules) {
    if (traits.*rule.trait > rule.above) phrases.emplace_back(rule.phrase);
  }
  return phrases;
}

std::string persona_text(const AgentPersona& persona) {
  std::string text =
      fmt::format("You are {}, a {}. You help users with anything they need — {}. Your scope: {}. Speak {}.",
                  persona.name, persona.role, persona.motivations, persona.scope, persona.tone);
  const auto add_list = [&](std::string_view heading, const Strings& items, std::string_view separator) {
    if (!items.empty()) text += fmt::format(" {}: {}.", heading, join(items, separator));
  };
  add_list("Signature phrases you may use", persona.catchphrases, ", ");
  add_list("Avoid", persona.avoid, ", ");
  add_list("Style", style_phrases(persona.traits), "; ");
  return text + "\n\n";
}

}  // namespace

StoreRequest persona_request(const AgentPersona& persona) {
  for_each_field(PersonaTraits::fields(), [&](const auto& trait) {
    if (!std::isfinite(persona.traits.*trait.access)) fail("Persona trait '{}' must be a finite number", trait.name);
  });
  return {.content = persona_text(persona),
          .level = Level::Identity,
          .tags = Strings{std::string(tags::kAgentPersona)},
          .pin = true,
          .metadata = StringMap{{kPersonaJsonKey, to_json(persona)}},
          .deduplicate = false,
          .semantic_type = "preference"};
}

std::optional<AgentPersona> parse_persona(const Record& record) {
  return try_from_json<AgentPersona>(record.metadata_text(kPersonaJsonKey));
}

}  // namespace vesk
