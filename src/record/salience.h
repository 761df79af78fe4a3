#pragma once

#include <cstdint>
#include <vector>

#include "base/fields.h"
#include "record/record.h"

namespace vesk {

constexpr float kHighSalience = 0.7f;
constexpr float kMediumSalience = 0.3f;

struct SalienceBands {
  uint64_t low = 0;
  uint64_t medium = 0;
  uint64_t high = 0;

  static constexpr TypeInfo kInfo = result_class("SalienceBands");
  static constexpr auto fields() {
    return std::tuple{field("low", &SalienceBands::low), field("medium", &SalienceBands::medium),
                      field("high", &SalienceBands::high)};
  }
};

struct SalienceSummary {
  uint64_t total_records = 0;
  uint64_t high_salience_count = 0;
  float avg_salience = 0;
  float max_salience = 0;
  SalienceBands bands;

  static constexpr TypeInfo kInfo = result_class("SalienceSummary");
  static constexpr auto fields() {
    return std::tuple{field("total_records", &SalienceSummary::total_records),
                      field("high_salience_count", &SalienceSummary::high_salience_count),
                      field("avg_salience", &SalienceSummary::avg_salience),
                      field("max_salience", &SalienceSummary::max_salience), field("bands", &SalienceSummary::bands)};
  }
};

SalienceSummary salience_summary(const std::vector<const Record*>& records);

// The records of at least this salience, the most salient first and then the most important. Never more than 100.
std::vector<const Record*> high_salience_records(std::vector<const Record*> records, float min_salience,
                                                 uint64_t limit);

}  // namespace vesk
