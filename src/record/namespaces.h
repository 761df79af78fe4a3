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

}  // namespace vesk
