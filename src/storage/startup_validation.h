#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"

namespace vesk {

namespace startup_status {
constexpr std::string_view kLoaded = "loaded";
constexpr std::string_view kMissingFallback = "missing_fallback";
constexpr std::string_view kEmptyFallback = "empty_fallback";
constexpr std::string_view kLoadErrorFallback = "load_error_fallback";
constexpr std::string_view kVersionMismatch = "version_mismatch";
}  // namespace startup_status

// What the open found when it loaded one persisted surface.
struct StartupValidationEvent {
  std::string surface;
  std::string path;
  std::string status;
  std::string detail;
  bool recovered = false;  // Whether the open replaced or repaired what it found.

  bool operator==(const StartupValidationEvent&) const = default;

  static constexpr TypeInfo kInfo = result_class("StartupValidationEvent");
  static constexpr auto fields() {
    using Event = StartupValidationEvent;
    return std::tuple{field("surface", &Event::surface), field("path", &Event::path), field("status", &Event::status),
                      field("detail", &Event::detail), field("recovered", &Event::recovered)};
  }
};

struct StartupValidationReport {
  uint64_t loaded_surfaces = 0;
  uint64_t missing_fallbacks = 0;
  uint64_t recovered_fallbacks = 0;
  uint64_t derived_skips = 0;  // No loader skips anything, so this stays 0.
  bool has_recovery_warnings = false;
  std::vector<StartupValidationEvent> events;

  static constexpr TypeInfo kInfo = result_class("StartupValidationReport");
  static constexpr auto fields() {
    using Report = StartupValidationReport;
    return std::tuple{field("loaded_surfaces", &Report::loaded_surfaces),
                      field("missing_fallbacks", &Report::missing_fallbacks),
                      field("recovered_fallbacks", &Report::recovered_fallbacks),
                      field("derived_skips", &Report::derived_skips),
                      field("has_recovery_warnings", &Report::has_recovery_warnings),
                      field("events", &Report::events)};
  }
};

// `path` is the memory directory as the caller gave it.
StartupValidationEvent records_loaded_event(std::string_view path, uint64_t count, bool recovered);

StartupValidationReport build_startup_validation_report(std::vector<StartupValidationEvent> events);

}  // namespace vesk
