#include "review/correction_log.h"

#include <algorithm>

namespace vesk {

std::vector<CorrectionEntry> read_audit_log(const AuditLogger& audit) { return audit.corrections(); }

std::vector<CorrectionEntry> corrections_of_target(std::span<const CorrectionEntry> log, std::string_view target_kind,
                                                   std::string_view target_id) {
  std::vector<CorrectionEntry> found;
  for (const CorrectionEntry& entry : log) {
    if (entry.target_kind == target_kind && entry.target_id == target_id) found.push_back(entry);
  }
  return found;
}

std::vector<const CorrectionEntry*> newest_first(std::span<const CorrectionEntry> log) {
  std::vector<const CorrectionEntry*> ordered;
  ordered.reserve(log.size());
  for (const CorrectionEntry& entry : log) ordered.push_back(&entry);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const CorrectionEntry* a, const CorrectionEntry* b) { return a->timestamp > b->timestamp; });
  return ordered;
}

}  // namespace vesk
