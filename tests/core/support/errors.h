#pragma once

#include <string>

#include "base/error.h"

namespace vesk::testing {

// The message of the Error that the action throws, or "(no error)".
template <class Action>
std::string error_of(Action&& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

}  // namespace vesk::testing
