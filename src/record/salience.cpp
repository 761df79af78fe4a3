#include "record/salience.h"

#include "base/number.h"

namespace vesk {
namespace {

constexpr uint64_t kMostSalientListed = 100;

uint64_t& band_of(SalienceBands& bands, float salience) {
  if (salience >= kHighSalience) return bands.high;
  return salience >= kMediumSalience ? bands.medium : bands.low;
}

}  // namespace

SalienceSummary salience_summary(const std::vector<const Record*>& records) {
  SalienceSummary summary{.total_records = records.size()};
  float sum = 0;
  for (const Record* record : records) {
    sum += record->salience;
    summary.max_salience = std::max(summary.max_salience, record->salience);
    ++band_of(summary.bands, record->salience);
  }
  summary.high_salience_count = summary.bands.high;
  summary.avg_salience = ratio(sum, records.size());
  return summary;
}

std::vector<const Record*> high_salience_records(std::vector<const Record*> records, float min_salience,
                                                 uint64_t limit) {
  const float threshold = clamp_unit(min_salience);
  std::erase_if(records, [&](const Record* record) { return !(record->salience >= threshold); });
  sort_descending(records, [](const Record* record) { return std::pair(record->salience, importance(*record)); });
  keep_first(records, std::min(limit, kMostSalientListed));
  return records;
}

}  // namespace vesk
