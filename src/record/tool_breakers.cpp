#include "record/tool_breakers.h"

#include <fmt/core.h>

#include "base/time.h"

namespace vesk {
namespace {

namespace chrono = std::chrono;

constexpr CircuitBreakerConfig kConfig;

bool is_recent(chrono::nanoseconds age) { return age < chrono::seconds(kConfig.failure_window_secs); }

}  // namespace

void ToolBreakers::record_failure(std::string_view tool_name) {
  const Instant now = monotonic_time();
  ToolBreakerState& breaker = breakers_[std::string(tool_name)];
  std::erase_if(breaker.failures, [&](Instant failure) { return !is_recent(now - failure); });
  breaker.failures.push_back(now);
  if (breaker.failures.size() >= kConfig.failure_threshold) {
    breaker.open_until = now + chrono::seconds(kConfig.recovery_secs);
  }
}

void ToolBreakers::record_success(std::string_view tool_name) { breakers_.erase(std::string(tool_name)); }

bool ToolBreakers::is_available(std::string_view tool_name) const {
  const ToolBreakerState* breaker = find_value(breakers_, tool_name);
  return !breaker || monotonic_time() >= breaker->open_until;
}

StringMap ToolBreakers::health() const {
  const Instant now = monotonic_time();
  StringMap statuses;
  for (const auto& [tool_name, breaker] : breakers_) {
    const auto recent =
        std::ranges::count_if(breaker.failures, [&](Instant failure) { return is_recent(now - failure); });
    if (now < breaker.open_until) {
      const auto cooldown = chrono::floor<chrono::seconds>(breaker.open_until - now);
      statuses[tool_name] = fmt::format("UNAVAILABLE ({}s cooldown, {} failures)", cooldown.count(), recent);
    } else if (recent > 0) {
      statuses[tool_name] = fmt::format("degraded ({} recent failures)", recent);
    }
  }
  return statuses;
}

}  // namespace vesk
