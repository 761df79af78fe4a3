#pragma once

#include <cstdint>

#include "base/fields.h"
#include "concept/surface.h"

namespace vesk {

// Shadow ranks as Off does; it only shows in explanations.
enum class BeliefRerankMode : uint8_t { Off, Shadow, Limited };
enum class RerankMode : uint8_t { Off, Limited };

constexpr auto describe(BeliefRerankMode) {
  return enumeration(plain_type("BeliefRerankMode"), {"Off", "Shadow", "Limited"});
}
constexpr auto describe(RerankMode) { return enumeration(plain_type("RerankMode"), {"Off", "Limited"}); }

// Which knowledge layers sway the ranking of a recall: those that are Limited.
struct RerankModes {
  BeliefRerankMode belief = BeliefRerankMode::Limited;
  ConceptSurfaceMode concept_surface = ConceptSurfaceMode::Inspect;
  RerankMode causal = RerankMode::Limited;
  RerankMode policy = RerankMode::Limited;

  bool operator==(const RerankModes&) const = default;
};

}  // namespace vesk
