#pragma once

#include <string>
#include <string_view>

#include "base/containers.h"
#include "record/record.h"

namespace vesk {

// The namespaces that a call may see. Python gives one name or a list of them; an empty list admits nothing.
struct Namespaces {
  Strings names{std::string(kDefaultNamespace)};

  bool admits(std::string_view name) const { return contains(names, name); }
  bool operator==(const Namespaces&) const = default;
};

// The order in which namespaces are chosen when a call names none and several would do.
inline bool is_preferred_namespace(std::string_view a, std::string_view b) {
  return std::pair(a != kDefaultNamespace, a) < std::pair(b != kDefaultNamespace, b);
}

}  // namespace vesk
