#include "record/feedback.h"

#include <fmt/core.h>

#include <cmath>

#include "base/number.h"

namespace vesk {
namespace {

constexpr std::string_view kPositiveKey = "feedback_positive";
constexpr std::string_view kNegativeKey = "feedback_negative";
constexpr float kReward = 0.1f;
constexpr float kPenalty = 0.15f;

uint32_t count_under(const Record& record, std::string_view key) {
  return parse_number<uint32_t>(record.metadata_value(key).value_or("")).value_or(0);
}

}  // namespace

FeedbackCounts feedback_counts(const Record& record) {
  return {count_under(record, kPositiveKey), count_under(record, kNegativeKey)};
}

void add_feedback(Record& record, bool useful, double now) {
  const std::string key(useful ? kPositiveKey : kNegativeKey);
  record.metadata[key] = std::to_string(saturating_add(count_under(record, key), 1));
  record.metadata["feedback_last"] = fmt::format("{:.3f}", now);
  record.strength = useful ? std::fmin(record.strength + kReward, 1.0f) : std::fmax(record.strength - kPenalty, 0.0f);
}

}  // namespace vesk
