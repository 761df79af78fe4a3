#pragma once

#include <optional>
#include <string>

#include "base/containers.h"
#include "base/fields.h"
#include "record/draft.h"

namespace vesk {

// The range is advice; any finite value is kept.
struct PersonaTraits {
  float warmth = 0.8f;
  float curiosity = 0.7f;
  float conciseness = 0.6f;
  float humor = 0.4f;
  float formality = 0.4f;

  static constexpr TypeInfo kInfo = settings_class("PersonaTraits", "Agent persona trait values (0.0-1.0).");
  static constexpr auto fields() {
    return std::tuple{field("warmth", &PersonaTraits::warmth), field("curiosity", &PersonaTraits::curiosity),
                      field("conciseness", &PersonaTraits::conciseness), field("humor", &PersonaTraits::humor),
                      field("formality", &PersonaTraits::formality)};
  }
};

// Who the agent is. It is kept as one record, which holds it twice: as prose for recall, and as JSON.
struct AgentPersona {
  std::string name = "Assistant";
  std::string role = "personal assistant";
  std::string scope = "universal";
  std::string tone = "warm and friendly";
  std::string motivations = "help the user accomplish their goals";
  Strings languages{"en"};
  Strings catchphrases;
  Strings avoid;
  PersonaTraits traits;

  static constexpr TypeInfo kInfo = settings_class("AgentPersona", "Agent persona configuration.");
  static constexpr auto fields() {
    return std::tuple{field("name", &AgentPersona::name),
                      field("role", &AgentPersona::role),
                      field("scope", &AgentPersona::scope),
                      field("tone", &AgentPersona::tone),
                      field("motivations", &AgentPersona::motivations),
                      field("languages", &AgentPersona::languages),
                      field("catchphrases", &AgentPersona::catchphrases),
                      field("avoid", &AgentPersona::avoid),
                      field("traits", &AgentPersona::traits)};
  }
};

// The persona's record form. Throws for a trait that is not finite, which JSON cannot hold.
StoreRequest persona_request(const AgentPersona& persona);

// Nothing when the record holds no readable persona.
std::optional<AgentPersona> parse_persona(const Record& record);

}  // namespace vesk
