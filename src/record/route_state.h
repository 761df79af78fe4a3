#pragma once

#include <cstdint>

#include "base/fields.h"
#include "record/conventions.h"
#include "record/record.h"

namespace vesk {

// What lived consequences have shown of a record, ordered by how long it deserves to be kept.
enum class RouteStateClass : uint8_t { Candidate, EvidenceDebt, Confirmed, Refuted };

constexpr auto describe(RouteStateClass) {
  return enumeration(result_class("RouteStateClass",
                                  "Consequence route-state class of a record, used by route-state-stratified\n"
                                  "decay. Ordered weakest→strongest by how long the memory should be retained;\n"
                                  "`Refuted` is special-cased as an eternal scar (never field-decays) despite\n"
                                  "sitting at the top of the ordinal scale."),
                     {"Candidate", "EvidenceDebt", "Confirmed", "Refuted"});
}

inline RouteStateClass route_state_class_of(const Record& record) {
  if (record.has_tag(tags::kConsequenceRefute)) return RouteStateClass::Refuted;
  if (record.has_tag(tags::kConsequenceSupport)) return RouteStateClass::Confirmed;
  if (record.has_tag(tags::kConsequenceInconclusive)) return RouteStateClass::EvidenceDebt;
  return RouteStateClass::Candidate;
}

}  // namespace vesk
