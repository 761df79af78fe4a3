#pragma once

#include <vector>

#include "engine/engine_state.h"
#include "engine/histories.h"
#include "engine/knowledge_reads.h"
#include "explain/answer_support.h"
#include "review/correction_log.h"

namespace vesk {

// What an explanation reads outside the records and layers: the correction log and the newest reflection summaries.
// Each of their locks is a leaf, so make this before taking the EngineReadGuards that it is later joined to.
struct ExplanationHistories {
  explicit ExplanationHistories(const EngineState& engine)
      : corrections(read_audit_log(engine.audit)),
        reflections(get_reflection_summaries(engine, kExplainedReflections)) {}

  // The sources last as long as both this and `reads`.
  ExplanationSources sources_over(const EngineReadGuards& reads, const Namespaces* quotable_causes = nullptr) const {
    return {reads.views(), corrections, reflections, quotable_causes};
  }

  std::vector<CorrectionEntry> corrections;
  std::vector<ReflectionSummary> reflections;
};

}  // namespace vesk
