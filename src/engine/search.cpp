#include "engine/search.h"

namespace vesk {

std::vector<Record> search_records(const EngineState& engine, const SearchFilter& filter) {
  const auto table = engine.records.read();
  return engine.searches.count(copies_of(find_records(*table, filter)));
}

}  // namespace vesk
