#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/hash_map.h"
#include "causal/aggregation.h"
#include "causal/outcomes.h"
#include "table/record_snapshot.h"

namespace vesk {

// Measures the patterns of one discovery, and remembers what it has read of their records.
class PatternMeasurer {
 public:
  PatternMeasurer(const RecordSnapshot& snapshot, CausalEvidenceMode mode);

  // Fills the pattern's four scores, and its counts of what the effects say.
  void measure(PatternDraft& draft);

 private:
  uint64_t count_signatures(std::span<const Record* const> effects);

  CausalEvidenceMode mode_;
  HashMap<std::string_view, uint64_t> namespace_sizes_;
  OutcomeCounter outcomes_{OutcomeVocabulary::Discovery};
  HashMap<const Record*, std::string> signatures_;
};

}  // namespace vesk
