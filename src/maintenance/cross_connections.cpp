#include "maintenance/cross_connections.h"

#include "maintenance/decay.h"
#include "maintenance/selection.h"

namespace vesk {
namespace {

constexpr size_t kMostStarts = 10;
constexpr uint64_t kMostPaths = 3;

const Record* target_beside(const RecordTable& table, const Link& link, const Record& start) {
  const Record* target = table.find(link.target());
  return target && target->namespace_name == start.namespace_name ? target : nullptr;
}

}  // namespace

uint64_t count_cross_connections(const RecordTable& table) {
  std::vector<Slot> starts =
      slots_where(table, [](const Record& record) { return is_live(record) && !record.links.empty(); });
  keep_first(starts, kMostStarts);

  uint64_t paths = 0;
  for (const Record* start : table.records_at(starts)) {
    for (const Link& first : start->links) {
      const Record* middle = target_beside(table, first, *start);
      if (!middle) continue;
      for (const Link& second : middle->links) {
        const Record* end = target_beside(table, second, *start);
        if (end && end != start && !start->links.find(end->id) && ++paths == kMostPaths) return paths;
      }
    }
  }
  return paths;
}

}  // namespace vesk
