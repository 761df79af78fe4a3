#include "explain/corrections.h"

namespace vesk {

std::vector<CorrectionEntry> corrections_for_target(const std::vector<CorrectionEntry>& corrections,
                                                    std::string_view target_kind, std::string_view target_id) {
  std::vector<CorrectionEntry> taken;
  for (const CorrectionEntry& entry : corrections) {
    if (entry.target_kind == target_kind && entry.target_id == target_id) taken.push_back(entry);
  }
  return taken;
}

std::vector<CorrectionEntry> corrections_for_targets(const std::vector<CorrectionEntry>& corrections,
                                                     std::string_view target_kind, const Strings& target_ids) {
  std::vector<CorrectionEntry> taken;
  StringSet seen;
  for (const std::string& id : target_ids) {
    if (seen.insert(id).second) append_all(taken, corrections_for_target(corrections, target_kind, id));
  }
  return taken;
}

}  // namespace vesk
