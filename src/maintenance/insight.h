#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/containers.h"
#include "base/fields.h"

namespace vesk {

enum class InsightPhase : uint8_t { RecordHealth, Relationships, CrossDomain };
enum class InsightSeverity : uint8_t { Low, Medium, High, Critical };

constexpr auto describe(InsightPhase) {
  return enumeration(plain_type("InsightPhase"), {"record_health", "relationships", "cross_domain"});
}
constexpr auto describe(InsightSeverity) {
  return enumeration(plain_type("InsightSeverity"), {"Low", "Medium", "High", "Critical"});
}

// An observation about the records. It is worked out on demand and never stored.
struct Insight {
  std::string_view insight_type;
  InsightSeverity severity{};
  InsightPhase phase{};
  Strings record_ids;
  std::string description;
  StringMap evidence;

  static constexpr TypeInfo kInfo = plain_type("Insight");
  static constexpr auto fields() {
    return std::tuple{field("insight_type", &Insight::insight_type),
                      field("severity", &Insight::severity),
                      field("phase", &Insight::phase),
                      field("record_ids", &Insight::record_ids),
                      field("description", &Insight::description),
                      field("evidence", &Insight::evidence)};
  }
};

}  // namespace vesk
