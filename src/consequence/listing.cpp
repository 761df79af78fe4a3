#include "consequence/listing.h"

#include "base/text.h"
#include "record/conventions.h"

namespace vesk {
namespace {

bool mentions(const ConsequenceUnit& unit, std::string_view lower_query) {
  const auto has_query = [&](std::string_view text) { return has_substring(ascii_lower(text), lower_query); };
  return has_query(unit.situation) || has_query(unit.action) || has_query(unit.consequence) ||
         std::ranges::any_of(unit.scope, has_query) || std::ranges::any_of(unit.provenance, has_query);
}

bool captured_later(const ConsequenceUnit& a, const ConsequenceUnit& b) {
  return std::tie(b.captured_at, a.record_id) < std::tie(a.captured_at, b.record_id);
}

}  // namespace

std::vector<ConsequenceUnitDict> list_consequence_units(const RecordTable& table, std::string_view query,
                                                        std::optional<std::string_view> namespace_name,
                                                        uint64_t limit) {
  const std::string lower_query = ascii_lower(trim(query));
  std::vector<ConsequenceUnitDict> units;
  for (const Record* record : table.records_at(table.labels().with_tag(tags::kConsequenceUnit))) {
    if (namespace_name && record->namespace_name != *namespace_name) continue;
    std::optional<ConsequenceUnit> unit = parse_consequence_unit(*record);
    if (unit && mentions(*unit, lower_query)) units.push_back({std::move(*unit)});
  }
  keep_best(units, limit, captured_later);
  return units;
}

}  // namespace vesk
