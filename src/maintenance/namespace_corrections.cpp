#include "maintenance/namespace_corrections.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "base/containers.h"
#include "base/text.h"
#include "maintenance/namespace_positions.h"
#include "review/correction_target.h"

namespace vesk {
namespace {

size_t longest_length(std::span<const std::string> names) {
  size_t longest = 0;
  for (const std::string& name : names) longest = std::max(longest, name.size());
  return longest;
}

// The namespaces that an id speaks of by its text: as the prefix of a key, or as a word joined to the next by "-",
// such as the "work" of "Work-Item-7". A name with capitals is found only as a prefix.
std::vector<size_t> namespaces_in_text(const NamespacePositions& positions, size_t longest_name, std::string_view id) {
  std::vector<size_t> found;
  positions.for_each_owner_of_key(id, [&](size_t position) { found.push_back(position); });
  const std::string lower = to_lower(id);
  for (size_t dash = lower.find('-'); dash != std::string::npos; dash = lower.find('-', dash + 1)) {
    for (size_t length = 1; length <= std::min(dash, longest_name); ++length) {
      if (const auto position = positions.find(std::string_view(lower).substr(dash - length, length))) {
        found.push_back(*position);
      }
    }
  }
  sort_unique(found);
  return found;
}

// The namespace of the thing that a correction names, or nothing when it names nothing that exists.
std::optional<std::string> namespace_of_named_target(const KnowledgeViews& views, const CorrectionEntry& correction) {
  const CorrectionTarget target = resolve_correction_target(views, correction.target_kind, correction.target_id);
  if (std::holds_alternative<std::monostate>(target)) return std::nullopt;
  return correction_namespace(views, correction);
}

}  // namespace

std::vector<uint64_t> count_namespace_corrections(const KnowledgeViews& views, std::span<const std::string> names,
                                                  std::span<const CorrectionEntry> corrections) {
  const NamespacePositions positions(names);
  const size_t longest_name = longest_length(names);
  std::vector<uint64_t> counts(names.size(), 0);
  for (const CorrectionEntry& correction : corrections) {
    if (const auto resolved = namespace_of_named_target(views, correction)) {
      if (const auto position = positions.find(*resolved)) ++counts[*position];
      continue;
    }
    for (const size_t position : namespaces_in_text(positions, longest_name, correction.target_id)) ++counts[position];
  }
  return counts;
}

}  // namespace vesk
