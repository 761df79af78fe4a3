#include "record/trust.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/time.h"

namespace vesk {
namespace {

constexpr int64_t kNow = 1'700'000'000;

std::string hours_ago(int64_t hours) { return format_utc_seconds(kNow - hours * 3600) + "Z"; }

float score_of(StringMap metadata, const TrustConfig& config = {}, std::string source_type = "recorded") {
  Record record;
  record.created_at = kNow;
  record.metadata = std::move(metadata);
  record.source_type = std::move(source_type);
  return record_trust_score(record, config, kNow);
}

// A record whose metadata says nothing: middling trust, an unknown source and no boost.
constexpr float kBare = 0.85f * 0.5f;

TEST(TrustScore, MultipliesAuthorityAndBoostedTrustWithinBounds) {
  EXPECT_EQ(score_of({}), kBare);
  EXPECT_EQ(score_of({{"source", "user-telegram"}, {"trust_score", "0.60"}, {"timestamp", hours_ago(0)}}),
            1.2f * (0.6f + 0.2f));
  EXPECT_EQ(score_of({{"source", "user-confirmed"}, {"trust_score", "0.9"}}), 1.0f);
  EXPECT_EQ(score_of({{"trust_score", "0.0"}}), 0.05f);
}

TEST(TrustScore, DiscountsWhatWasNotRecorded) {
  const SortedMap<float> factors{{"retrieved", 0.9f}, {"inferred", 0.85f}, {"generated", 0.8f}, {"", 0.9f}};
  for (const auto& [source_type, factor] : factors) EXPECT_EQ(score_of({}, {}, source_type), kBare * factor);
}

TEST(TrustScore, BoostFallsLinearlyOverTheHalfLife) {
  const std::pair<int64_t, float> boosts[] = {{-48, 0.2f}, {0, 0.2f}, {84, 0.1f}, {168, 0.0f}, {1000, 0.0f}};
  for (const auto& [hours, boost] : boosts) {
    EXPECT_EQ(score_of({{"timestamp", hours_ago(hours)}}), 0.85f * (0.5f + boost)) << hours;
  }
}

TEST(TrustScore, UnreadableTimestampCountsAsTwoWeeksOldAndHidesCreatedAt) {
  const TrustConfig slow{.recency_half_life_days = 28};
  EXPECT_EQ(score_of({{"created_at", hours_ago(0)}}, slow), 0.85f * (0.5f + 0.2f));
  EXPECT_EQ(score_of({{"created_at", hours_ago(0)}, {"timestamp", "2023-11-14"}}, slow), 0.85f * (0.5f + 0.1f));
}

TEST(TrustScore, TrustThatIsNoFiniteNumberIsIgnored) {
  for (const char* text : {"NaN", "inf", "-infinity", "1e39", "high", "0.9 ", ""}) {
    EXPECT_EQ(score_of({{"trust_score", text}}), kBare) << text;
  }
}

TEST(TrustScore, NoConfigurationMakesItNaN) {
  EXPECT_EQ(score_of({{"timestamp", hours_ago(0)}}, {.recency_half_life_days = 0}), kBare);
  EXPECT_EQ(score_of({{"source", "odd"}}, {.source_authority = {{"odd", NAN}}}), 0.05f);
}

}  // namespace
}  // namespace vesk
