#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "policy/knowledge_views.h"
#include "storage/audit_log.h"

namespace vesk {

// For each of the names, how many of the corrections concern that namespace; each correction counts at most once
// for each. One that names a belief, causal pattern, policy hint or record that exists concerns the namespace of
// that thing alone. Any other concerns each namespace whose name followed by ":" begins the target id, or whose name
// followed by "-" stands in the id's lower-case form.
std::vector<uint64_t> count_namespace_corrections(const KnowledgeViews& views, std::span<const std::string> names,
                                                  std::span<const CorrectionEntry> corrections);

}  // namespace vesk
