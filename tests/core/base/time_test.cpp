#include "base/time.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using namespace std::chrono_literals;

TEST(Time, WritesTheShortestExactFraction) {
  EXPECT_EQ(format_rfc3339(1'700'000'000s), "2023-11-14T22:13:20+00:00");
  EXPECT_EQ(format_rfc3339(1'709'208'000s + 50ms), "2024-02-29T12:00:00.050+00:00");
  EXPECT_EQ(format_rfc3339(7us), "1970-01-01T00:00:00.000007+00:00");
  EXPECT_EQ(format_rfc3339(7ns), "1970-01-01T00:00:00.000000007+00:00");
}

TEST(Time, AppliesTheOffsetButKeepsTheWrittenDay) {
  const auto moment = parse_rfc3339("2023-11-15 01:13:20.1234567891+03:00");
  ASSERT_TRUE(moment);
  EXPECT_EQ(moment->unix_seconds, 1'700'000'000);
  EXPECT_EQ(moment->nanoseconds, 123'456'789);
  EXPECT_EQ(moment->written_day, parse_date("2023-11-15"));
}

TEST(Time, RefusesWhatIsNotADate) {
  for (const char* text : {"", "2023-11-14", "2023-11-14T22:13Z", "2023-11-14T22:13:20", "2023-11-14T24:00:00Z",
                           "2023-1-14T22:13:20Z", "2023-11-14T22:13:20.Z", "2023-11-14T22:13:20Z "}) {
    EXPECT_FALSE(parse_rfc3339(text)) << text;
  }
  for (const char* text : {"2023-02-29", "2023-0-1", "2023-01-011", "2023/01/01"})
    EXPECT_FALSE(parse_date(text)) << text;
  EXPECT_EQ(parse_date("1970-2-1"), 31);
}

}  // namespace
}  // namespace vesk
