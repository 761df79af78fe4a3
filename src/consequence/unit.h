#pragma once

#include <optional>
#include <string>

#include "consequence/polarity.h"
#include "record/draft.h"

namespace vesk {

// One lived observation: in this situation, this action had this consequence. It is kept as an ordinary record.
struct ConsequenceUnit {
  std::string record_id;
  std::string situation;
  std::string action;
  std::string consequence;
  int32_t trust = 0;  // Positive supports, negative refutes.
  Strings scope;
  Strings provenance;
  StringMap links;  // From a relationship to the id of a record or a belief, the latter with or without "belief:".
  std::string namespace_name;
  double captured_at = 0;

  static constexpr TypeInfo kInfo = result_class("ConsequenceUnit");
  static constexpr auto fields() {
    return std::tuple{field("record_id", &ConsequenceUnit::record_id),
                      field("situation", &ConsequenceUnit::situation),
                      field("action", &ConsequenceUnit::action),
                      field("consequence", &ConsequenceUnit::consequence),
                      field("trust", &ConsequenceUnit::trust),
                      field("scope", &ConsequenceUnit::scope),
                      field("provenance", &ConsequenceUnit::provenance),
                      field("links", &ConsequenceUnit::links),
                      field("namespace", &ConsequenceUnit::namespace_name),
                      field("captured_at", &ConsequenceUnit::captured_at)};
  }
};

ConsequencePolarity consequence_polarity(const ConsequenceUnit& unit);
// The unit in one line.
std::string consequence_readout(const ConsequenceUnit& unit);

// A unit as the methods hand it out.
struct ConsequenceUnitDict : ConsequenceUnit {
  static constexpr TypeInfo kInfo = plain_type("ConsequenceUnitDict");
  static constexpr auto fields() {
    constexpr auto polarity = [](const ConsequenceUnit& unit) { return polarity_text(consequence_polarity(unit)); };
    return std::tuple_cat(ConsequenceUnit::fields(), std::tuple{python_field("polarity", polarity),
                                                                python_field("readout", &consequence_readout)});
  }
};

// What a caller has observed. An absent value takes its default.
struct Observation {
  std::string situation;
  std::string action;
  std::string consequence;
  int32_t trust = 0;
  std::optional<Strings> scope;
  std::optional<Strings> provenance;
  std::optional<StringMap> links;
  std::optional<std::string> namespace_name;
};

// The unit captured now, as yet without a record id. Throws for a blank text or a namespace that is not valid.
ConsequenceUnit draft_consequence_unit(Observation observation);

// The unit's record form. Its tags and metadata keys are a stored format.
StoreRequest consequence_request(const ConsequenceUnit& unit);

// Nothing for a record that is not a consequence unit. A value that is missing or unreadable takes a default.
std::optional<ConsequenceUnit> parse_consequence_unit(const Record& record);
// The polarity of the unit in a record, without reading the rest of it.
std::optional<ConsequencePolarity> consequence_polarity_of(const Record& record);

}  // namespace vesk
