#pragma once

#include <fmt/core.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace vesk {

// Decides which exception Python sees.
enum class ErrorKind { Runtime, Os, Value, Type, Overflow, Attribute };

// A failure that is part of an operation's contract. Any other exception is an internal fault.
class Error : public std::exception {
 public:
  explicit Error(std::string message, ErrorKind kind = ErrorKind::Runtime)
      : message_(std::move(message)), kind_(kind) {}

  // Unlike what(), this does not stop at a NUL in a caller's text.
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  ErrorKind kind() const { return kind_; }

 private:
  std::string message_;
  ErrorKind kind_;
};

template <class... Args>
[[noreturn]] void fail(ErrorKind kind, fmt::format_string<Args...> message, Args&&... args) {
  throw Error(fmt::format(message, std::forward<Args>(args)...), kind);
}

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> message, Args&&... args) {
  throw Error(fmt::format(message, std::forward<Args>(args)...));
}

// Throws the message that a validator returned, if it returned one.
inline void fail_on(const std::optional<std::string>& problem, ErrorKind kind = ErrorKind::Runtime) {
  if (problem) throw Error(*problem, kind);
}

// The one way to drop an Error on purpose; the first argument tells the reader why that is safe.
// Returns whether the action succeeded.
template <class Action>
bool ignore_error(const char* /*reason*/, Action&& action) {
  try {
    action();
    return true;
  } catch (const Error&) {
    return false;
  }
}

// Runs an action whose Error must reach the caller as another kind.
template <class Action>
auto with_error_kind(ErrorKind kind, Action&& action) {
  try {
    return action();
  } catch (const Error& error) {
    throw Error(error.message(), kind);
  }
}

}  // namespace vesk
