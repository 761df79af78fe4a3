#pragma once

#include <optional>
#include <string_view>

#include "project/research.h"
#include "record/draft.h"

// The two records that outlast a research project: its anchor and its report.
namespace vesk {

StoreRequest anchor_request(const ResearchProject& project);
// Brings an anchor up to date, and keeps the metadata that are not the project's.
void refresh_anchor(Record& anchor, const ResearchProject& project);

// A synthesis takes the place of the findings, unless any of them is evidence: free text could repeat what was blocked.
StoreRequest report_request(const ResearchProject& project, std::optional<std::string_view> synthesis);

}  // namespace vesk
