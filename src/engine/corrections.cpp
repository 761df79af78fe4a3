#include "engine/corrections.h"

#include "review/corrected_beliefs.h"
#include "review/correction_log.h"

namespace vesk {

std::vector<CorrectionEntry> get_correction_log(const EngineState& engine) { return read_audit_log(engine.audit); }

std::vector<CorrectionEntry> correction_log_for_target(const EngineState& engine, std::string_view target_kind,
                                                       std::string_view target_id) {
  return corrections_of_target(read_audit_log(engine.audit), target_kind, target_id);
}

std::vector<Belief> get_recently_corrected_beliefs(const EngineState& engine, std::optional<uint64_t> limit) {
  // A deprecation that lands after the log was read must wait, so that the log and the beliefs agree.
  const auto beliefs = engine.beliefs.read();
  return recently_corrected_beliefs(*beliefs, read_audit_log(engine.audit), limit);
}

}  // namespace vesk
