#include "engine/feedback.h"

#include "base/time.h"
#include "record/feedback.h"

namespace vesk {

bool give_feedback(EngineState& engine, std::string_view id, bool useful) {
  const auto table = engine.records.write();
  const Record* current = table->find(id);
  if (!current) return false;

  Record rated = *current;
  add_feedback(rated, useful, now_seconds());
  table->replace({std::move(rated)});
  return true;
}

std::optional<std::tuple<uint32_t, uint32_t, int64_t>> feedback_stats(const EngineState& engine, std::string_view id) {
  const auto table = engine.records.read();
  const Record* record = table->find(id);
  if (!record) return std::nullopt;

  const auto [positive, negative] = feedback_counts(*record);
  return std::tuple(positive, negative, int64_t{positive} - negative);
}

}  // namespace vesk
