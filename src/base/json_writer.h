#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/number.h"

namespace vesk {

struct JsonStyle {
  bool indented = false;  // Two spaces a level; otherwise no white space at all.
  ExponentSign exponent_sign = ExponentSign::Always;
};

// Appends JSON to a string, and puts the commas and the indentation in.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out, JsonStyle style = {}) : out_(out), style_(style) {}

  void begin_object() { open('{'); }
  void key(std::string_view name);
  void end_object() { close('}'); }

  void begin_array() { open('['); }
  void end_array() { close(']'); }

  void null() { literal("null"); }
  void boolean(bool value) { literal(value ? "true" : "false"); }
  void string(std::string_view text);
  void number(uint64_t value);
  void number(int64_t value);
  // A number that is not finite is written as 0.0: JSON has no form for it, and null would make the file unreadable.
  void number(float value);
  void number(double value);

 private:
  void open(char bracket);
  void close(char bracket);
  void literal(std::string_view text);
  void begin_value();
  void new_line();
  void quoted(std::string_view text);

  std::string& out_;
  JsonStyle style_;
  size_t depth_ = 0;
  bool container_is_empty_ = true;
  bool after_key_ = false;
};

}  // namespace vesk
