#include "engine/decay.h"

#include "base/error.h"
#include "maintenance/decay.h"

namespace vesk {
namespace {

constexpr uint64_t kMostDeletionsWithoutCompaction = 100;

}  // namespace

std::tuple<uint64_t, uint64_t> decay(EngineState& engine) {
  const auto table = engine.records.write();
  const uint64_t decayed = table->size();
  const uint64_t deleted = decay_records(*table, usage_decay_factor);
  if (deleted > kMostDeletionsWithoutCompaction) {
    ignore_error("the deletions are logged, and the long log works as well", [&] { table->compact(); });
  }
  return {decayed, deleted};
}

}  // namespace vesk
