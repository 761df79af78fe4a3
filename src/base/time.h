#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

constexpr int64_t kSecondsPerDay = 86400;

// The two clocks. Tests replace them through Seam<Clock>.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::nanoseconds wall();
  virtual std::chrono::nanoseconds monotonic();
};

// The time since the Unix epoch; 0 for a clock that reads before it.
std::chrono::nanoseconds wall_time();
double now_seconds();
uint64_t now_millis();
// Days since the epoch, in UTC.
int64_t today();

std::chrono::nanoseconds monotonic_time();

class Stopwatch {
 public:
  double elapsed_ms() const { return std::chrono::duration<double, std::milli>(monotonic_time() - start_).count(); }

 private:
  std::chrono::nanoseconds start_ = monotonic_time();
};

template <class Work>
double milliseconds_of(Work work) {
  const Stopwatch stopwatch;
  work();
  return stopwatch.elapsed_ms();
}

// "2026-01-31T09:30:00", in UTC, with neither a fraction nor an offset.
std::string format_utc_seconds(int64_t unix_seconds);
// The same with the offset +00:00, and the shortest fraction of 0, 3, 6 or 9 digits that is exact.
std::string format_rfc3339(std::chrono::nanoseconds since_epoch);
inline std::string now_rfc3339() { return format_rfc3339(wall_time()); }

struct DateTime {
  int64_t unix_seconds = 0;  // The offset is applied.
  uint32_t nanoseconds = 0;
  int64_t written_day = 0;  // The calendar date as written, in its own offset, as days since the epoch.
};

std::optional<DateTime> parse_rfc3339(std::string_view text);
// Reads year-month-day, where the month and the day may have one digit. Returns days since the epoch.
std::optional<int64_t> parse_date(std::string_view text);
// The calendar date of a text in either of the two forms above.
std::optional<int64_t> parse_calendar_day(std::string_view text);

}  // namespace vesk
