#pragma once

#include <string_view>
#include <vector>

#include "base/containers.h"
#include "storage/audit_log.h"

namespace vesk {

// The corrections of one target, in the order of `corrections`.
std::vector<CorrectionEntry> corrections_for_target(const std::vector<CorrectionEntry>& corrections,
                                                    std::string_view target_kind, std::string_view target_id);

// Those of several targets of one kind, target by target; a target named twice is looked up once.
std::vector<CorrectionEntry> corrections_for_targets(const std::vector<CorrectionEntry>& corrections,
                                                     std::string_view target_kind, const Strings& target_ids);

}  // namespace vesk
