#include "base/time.h"

#include <fmt/core.h>

#include <algorithm>

#include "base/seam.h"
#include "base/text.h"

namespace vesk {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kNanosPerSecond = 1'000'000'000;

// Walks over a date or a time. The first mismatch is remembered, so a parser checks once, at its end.
class DateScanner {
 public:
  explicit DateScanner(std::string_view text) : rest_(text) {}

  bool matched_all() const { return matching_ && rest_.empty(); }

  bool accept(std::string_view choices) {
    if (rest_.empty() || choices.find(rest_.front()) == std::string_view::npos) return false;
    rest_.remove_prefix(1);
    return true;
  }

  void expect(std::string_view choices) { require(accept(choices)); }

  int number(int min_digits, int max_digits, int max_value) {
    int value = 0;
    int digits = 0;
    for (; digits < max_digits && at_digit(); ++digits) value = value * 10 + take_digit();
    require(digits >= min_digits && value <= max_value);
    return value;
  }

  // The digits after a decimal point, as nanoseconds; further digits are dropped.
  uint32_t fraction() {
    require(at_digit());
    int64_t nanos = 0;
    for (int64_t place = kNanosPerSecond / 10; at_digit(); place /= 10) nanos += place * take_digit();
    return static_cast<uint32_t>(nanos);
  }

  int64_t date(int min_digits) {
    const chrono::year year{number(4, 4, 9999)};
    expect("-");
    const chrono::month month{static_cast<unsigned>(number(min_digits, 2, 12))};
    expect("-");
    const chrono::day day{static_cast<unsigned>(number(min_digits, 2, 31))};
    const chrono::year_month_day date{year, month, day};
    require(date.ok());
    return date.ok() ? chrono::sys_days(date).time_since_epoch().count() : 0;
  }

  int64_t hours_and_minutes_in_seconds() {
    const int64_t hours = number(2, 2, 23);
    expect(":");
    return (hours * 60 + number(2, 2, 59)) * 60;
  }

  int64_t offset_seconds() {
    if (accept("Zz")) return 0;
    if (accept("-")) return -hours_and_minutes_in_seconds();
    expect("+");
    return hours_and_minutes_in_seconds();
  }

 private:
  void require(bool condition) { matching_ = matching_ && condition; }
  bool at_digit() const { return !rest_.empty() && is_ascii_digit(static_cast<unsigned char>(rest_.front())); }
  int take_digit() { return static_cast<int>(take_char(rest_) - '0'); }

  std::string_view rest_;
  bool matching_ = true;
};

std::string format_fraction(int64_t nanos) {
  if (nanos == 0) return "";
  if (nanos % 1'000'000 == 0) return fmt::format(".{:03}", nanos / 1'000'000);
  if (nanos % 1'000 == 0) return fmt::format(".{:06}", nanos / 1'000);
  return fmt::format(".{:09}", nanos);
}

}  // namespace

chrono::nanoseconds Clock::wall() { return chrono::system_clock::now().time_since_epoch(); }

chrono::nanoseconds Clock::monotonic() { return chrono::steady_clock::now().time_since_epoch(); }

chrono::nanoseconds wall_time() { return std::max(Seam<Clock>::get().wall(), chrono::nanoseconds::zero()); }

double now_seconds() {
  const int64_t nanos = wall_time().count();
  const int64_t seconds = nanos / kNanosPerSecond;
  return static_cast<double>(seconds) + static_cast<double>(nanos % kNanosPerSecond) / 1e9;
}

uint64_t now_millis() { return static_cast<uint64_t>(chrono::floor<chrono::milliseconds>(wall_time()).count()); }

int64_t today() { return chrono::floor<chrono::days>(wall_time()).count(); }

chrono::nanoseconds monotonic_time() { return Seam<Clock>::get().monotonic(); }

std::string format_utc_seconds(int64_t unix_seconds) {
  const chrono::sys_seconds moment{chrono::seconds(unix_seconds)};
  const auto midnight = chrono::floor<chrono::days>(moment);
  const chrono::year_month_day date(midnight);
  const chrono::hh_mm_ss time(moment - midnight);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count());
}

std::string format_rfc3339(chrono::nanoseconds since_epoch) {
  const auto seconds = chrono::floor<chrono::seconds>(since_epoch);
  return format_utc_seconds(seconds.count()) + format_fraction((since_epoch - seconds).count()) + "+00:00";
}

std::optional<DateTime> parse_rfc3339(std::string_view text) {
  DateScanner scanner(text);
  const int64_t day = scanner.date(2);
  scanner.expect("Tt ");
  int64_t seconds = day * kSecondsPerDay + scanner.hours_and_minutes_in_seconds();
  scanner.expect(":");
  seconds += std::min(scanner.number(2, 2, 60), 59);  // Unix time has no leap second.
  const uint32_t nanos = scanner.accept(".") ? scanner.fraction() : 0;
  seconds -= scanner.offset_seconds();
  if (!scanner.matched_all()) return std::nullopt;
  return DateTime{seconds, nanos, day};
}

std::optional<int64_t> parse_date(std::string_view text) {
  DateScanner scanner(text);
  const int64_t day = scanner.date(1);
  if (!scanner.matched_all()) return std::nullopt;
  return day;
}

std::optional<int64_t> parse_calendar_day(std::string_view text) {
  if (const auto moment = parse_rfc3339(text)) return moment->written_day;
  return parse_date(text);
}

}  // namespace vesk
