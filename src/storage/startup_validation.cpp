#include "storage/startup_validation.h"

#include <fmt/core.h>

#include <utility>

namespace vesk {

using namespace startup_status;

StartupValidationEvent records_loaded_event(std::string_view path, uint64_t count, bool recovered) {
  return {"records", std::string(path), std::string(kLoaded), fmt::format("loaded {} records", count), recovered};
}

StartupValidationReport build_startup_validation_report(std::vector<StartupValidationEvent> events) {
  StartupValidationReport report{.events = std::move(events)};
  for (const StartupValidationEvent& event : report.events) {
    report.loaded_surfaces += event.status == kLoaded;
    report.missing_fallbacks += event.status == kMissingFallback || event.status == kEmptyFallback;
    report.recovered_fallbacks += event.status == kLoadErrorFallback;
    report.has_recovery_warnings |= event.recovered;
  }
  return report;
}

}  // namespace vesk
