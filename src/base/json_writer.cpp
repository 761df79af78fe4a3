#include "base/json_writer.h"

#include <fmt/core.h>

#include <utility>

namespace vesk {
namespace {

bool needs_escape(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\'; }

std::string escape_of(char c) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: return fmt::format("\\u{:04x}", static_cast<int>(c));
  }
}

}  // namespace

void JsonWriter::key(std::string_view name) {
  string(name);
  out_ += ':';
  if (style_.indented) out_ += ' ';
  after_key_ = true;
}

void JsonWriter::string(std::string_view text) {
  begin_value();
  quoted(text);
}

void JsonWriter::number(uint64_t value) { literal(std::to_string(value)); }

void JsonWriter::number(int64_t value) { literal(std::to_string(value)); }

void JsonWriter::number(float value) {
  begin_value();
  append_shortest(out_, std::isfinite(value) ? value : 0.0f, style_.exponent_sign);
}

void JsonWriter::number(double value) {
  begin_value();
  append_shortest(out_, std::isfinite(value) ? value : 0.0, style_.exponent_sign);
}

void JsonWriter::open(char bracket) {
  begin_value();
  out_ += bracket;
  ++depth_;
  container_is_empty_ = true;
}

void JsonWriter::close(char bracket) {
  --depth_;
  if (!std::exchange(container_is_empty_, false)) new_line();
  out_ += bracket;
}

void JsonWriter::literal(std::string_view text) {
  begin_value();
  out_ += text;
}

void JsonWriter::begin_value() {
  if (std::exchange(after_key_, false) || depth_ == 0) return;
  if (!std::exchange(container_is_empty_, false)) out_ += ',';
  new_line();
}

void JsonWriter::new_line() {
  if (!style_.indented) return;
  out_ += '\n';
  out_.append(2 * depth_, ' ');
}

void JsonWriter::quoted(std::string_view text) {
  out_ += '"';
  size_t written = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!needs_escape(text[i])) continue;
    out_ += text.substr(written, i - written);
    out_ += escape_of(text[i]);
    written = i + 1;
  }
  out_ += text.substr(written);
  out_ += '"';
}

}  // namespace vesk
