#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/hash_map.h"

namespace vesk {

// The namespaces of a digest, each found by its name, and at the position that it has in the digest's list.
class NamespacePositions {
 public:
  // The names outlive this.
  explicit NamespacePositions(std::span<const std::string> names) {
    for (size_t position = 0; position < names.size(); ++position) positions_.emplace(names[position], position);
  }

  std::optional<size_t> find(std::string_view name) const {
    const auto found = positions_.find(name);
    if (found == positions_.end()) return std::nullopt;
    return found->second;
  }

  // Visits the position of every listed namespace that the key begins with, followed by ":". A name holds no ":" as
  // a rule, but one imported from outside may, and then a key can belong to two of them.
  template <class Visit>
  void for_each_owner_of_key(std::string_view key, Visit visit) const {
    for (size_t colon = key.find(':'); colon != std::string_view::npos; colon = key.find(':', colon + 1)) {
      if (const auto position = find(key.substr(0, colon))) visit(*position);
    }
  }

 private:
  HashMap<std::string_view, size_t> positions_;
};

}  // namespace vesk
