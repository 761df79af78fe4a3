#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/containers.h"
#include "base/fields.h"

namespace vesk {

struct CircuitBreakerConfig {
  uint64_t failure_threshold = 3;
  uint64_t failure_window_secs = 600;
  uint64_t recovery_secs = 600;

  static constexpr TypeInfo kInfo = settings_class("CircuitBreakerConfig", "Per-tool circuit breaker configuration.");
  static constexpr auto fields() {
    return std::tuple{field("failure_threshold", &CircuitBreakerConfig::failure_threshold)
                          .documented("Number of failures before circuit opens."),
                      field("failure_window_secs", &CircuitBreakerConfig::failure_window_secs)
                          .documented("Window in seconds for counting failures."),
                      field("recovery_secs", &CircuitBreakerConfig::recovery_secs)
                          .documented("Cooldown in seconds after circuit opens.")};
  }
};

// Tells an agent to leave a tool alone for a while when it keeps failing. Works by the defaults of
// CircuitBreakerConfig and the monotonic clock. The caller provides the locking.
class ToolBreakers {
 public:
  // Every failure at or above the threshold starts the cooldown afresh.
  void record_failure(std::string_view tool_name);
  // Forgets the tool's failures and ends its cooldown.
  void record_success(std::string_view tool_name);

  bool is_available(std::string_view tool_name) const;
  // A status text for each tool that is unavailable or has failed recently.
  StringMap health() const;

 private:
  using Instant = std::chrono::nanoseconds;

  struct ToolBreakerState {
    std::vector<Instant> failures;
    Instant open_until = Instant::min();
  };

  SortedMap<ToolBreakerState> breakers_;
};

}  // namespace vesk
