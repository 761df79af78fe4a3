#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/hash_map.h"
#include "record/record.h"

namespace vesk {

// How many signs of a good and of a bad outcome some records show.
struct OutcomeSignals {
  uint64_t positive = 0;
  uint64_t negative = 0;
};

// Discovery is warier than advice: it takes two more words for bad signs. Advice folds the case of every script.
enum class OutcomeVocabulary { Discovery, Advice };

// Looks for outcome keywords, as substrings of the tags and the content. A record is read once, however many patterns
// have it for an effect, so the records must outlive this.
class OutcomeCounter {
 public:
  explicit OutcomeCounter(OutcomeVocabulary vocabulary) : vocabulary_(vocabulary) {}

  OutcomeSignals count(std::span<const Record* const> records);

 private:
  OutcomeSignals read(const Record& record) const;
  OutcomeSignals keywords_in(std::string_view text) const;

  OutcomeVocabulary vocabulary_;
  HashMap<const Record*, OutcomeSignals> known_;
};

}  // namespace vesk
