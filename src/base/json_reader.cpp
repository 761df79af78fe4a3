#include "base/json_reader.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"

namespace vesk {
namespace {

constexpr size_t kMaxDepth = 128;

constexpr char32_t kLeadSurrogates = 0xd800;
constexpr char32_t kTrailSurrogates = 0xdc00;
constexpr char32_t kSurrogatesEnd = 0xe000;

bool is_json_space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string list_of_variants(std::span<const std::string_view> names) {
  if (names.size() <= 2) return fmt::format("`{}`", join(names, "` or `"));
  return fmt::format("one of `{}`", join(names, "`, `"));
}

// Tells a number that is too small for its type from one that is too large; from_chars reports both alike.
bool is_below_one(std::string_view number) {
  const size_t e = std::min(number.find_first_of("eE"), number.size());
  const std::string_view mantissa = number.substr(0, e);
  const auto point = static_cast<int64_t>(std::min(mantissa.find('.'), mantissa.size()));
  const auto first_digit = static_cast<int64_t>(mantissa.find_first_of("123456789"));
  if (e == number.size()) return point < first_digit;
  const auto exponent = parse_number<int32_t>(number.substr(e + 1));
  return exponent ? point + *exponent < first_digit : number[e + 1] == '-';
}

}  // namespace

JsonKind JsonReader::peek() {
  const char c = peek_token("a value");
  switch (c) {
    case '"': return JsonKind::String;
    case '{': return JsonKind::Object;
    case '[': return JsonKind::Array;
    case 'n': return JsonKind::Null;
    case 't':
    case 'f': return JsonKind::Boolean;
    default: break;
  }
  if (c != '-' && !is_digit(c)) refuse_byte("expected value");
  return JsonKind::Number;
}

bool JsonReader::take_null() {
  if (peek() != JsonKind::Null) return false;
  literal("null");
  return true;
}

bool JsonReader::boolean() {
  if (peek() != JsonKind::Boolean) refuse_value("a boolean");
  const bool value = text_[position_] == 't';
  literal(value ? "true" : "false");
  return value;
}

std::string_view JsonReader::string(std::string_view expected) {
  if (peek() != JsonKind::String) refuse_value(expected);
  return quoted();
}

uint64_t JsonReader::unsigned_integer(uint64_t max, std::string_view expected) {
  return integer<uint64_t>(0, max, expected);
}

int64_t JsonReader::signed_integer(int64_t min, int64_t max, std::string_view expected) {
  return integer(min, max, expected);
}

float JsonReader::float32() { return floating<float>("f32"); }

double JsonReader::float64() { return floating<double>("f64"); }

size_t JsonReader::variant(std::span<const std::string_view> names, std::string_view type_name) {
  const auto position_of = [&](std::string_view name) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) fail(fmt::format("unknown variant `{}`, expected {}", name, list_of_variants(names)));
    return static_cast<size_t>(found - names.begin());
  };
  if (peek() == JsonKind::String) return position_of(quoted());

  begin_object(fmt::format("enum {}", type_name));
  const auto name = next_key();
  if (!name) fail("expected value");
  const size_t position = position_of(*name);
  if (!take_null()) refuse_value("unit");
  if (next_key()) fail("expected value");
  return position;
}

void JsonReader::skip_value() {
  switch (peek()) {
    case JsonKind::Null: take_null(); break;
    case JsonKind::Boolean: boolean(); break;
    case JsonKind::Number: number_text(""); break;
    case JsonKind::String: quoted(); break;
    case JsonKind::Array:
      begin_array();
      while (next_element()) skip_value();
      break;
    case JsonKind::Object:
      begin_object();
      while (next_key()) skip_value();
      break;
  }
}

void JsonReader::begin_object(std::string_view expected) { enter(JsonKind::Object, expected); }

std::optional<std::string_view> JsonReader::next_key() {
  if (!next_item('}', "an object")) return std::nullopt;
  if (text_[position_] != '"') refuse_byte("key must be a string");
  const std::string_view key = quoted();
  if (peek_token("an object") != ':') refuse_byte("expected `:`");
  ++position_;
  return key;
}

void JsonReader::begin_array(std::string_view expected) { enter(JsonKind::Array, expected); }

bool JsonReader::next_element() { return next_item(']', "a list"); }

void JsonReader::finish() {
  while (!at_end() && is_json_space(text_[position_])) ++position_;
  if (!at_end()) refuse_byte("trailing characters");
}

void JsonReader::fail(std::string_view message) const {
  const std::string_view read = text_.substr(0, position_);
  const size_t line_start = read.rfind('\n') + 1;  // npos wraps round to 0.
  vesk::fail("{} at line {} column {}", message, std::ranges::count(read, '\n') + 1, position_ - line_start);
}

void JsonReader::refuse_value(std::string_view expected) {
  std::string found;
  switch (peek()) {
    case JsonKind::Null:
      take_null();
      found = "null";
      break;
    case JsonKind::Boolean: found = fmt::format("boolean `{}`", boolean()); break;
    case JsonKind::Number: {
      const NumberText number = number_text(expected);
      found = fmt::format("{} `{}`", number.is_integer ? "integer" : "floating point", number.text);
      break;
    }
    case JsonKind::String: found = fmt::format("string \"{}\"", quoted()); break;
    case JsonKind::Array: found = "sequence"; break;
    case JsonKind::Object: found = "map"; break;
  }
  fail(fmt::format("invalid type: {}, expected {}", found, expected));
}

bool JsonReader::take(char wanted) {
  if (at_end() || text_[position_] != wanted) return false;
  ++position_;
  return true;
}

char JsonReader::peek_token(std::string_view inside) {
  for (; !at_end(); ++position_) {
    if (!is_json_space(text_[position_])) return text_[position_];
  }
  fail(fmt::format("EOF while parsing {}", inside));
}

void JsonReader::refuse_byte(std::string_view message) {
  if (at_end()) fail("EOF while parsing a value");
  ++position_;
  fail(message);
}

void JsonReader::literal(std::string_view word) {
  for (const char c : word) {
    if (!take(c)) refuse_byte("expected ident");
  }
}

void JsonReader::digits() {
  if (at_end() || !is_digit(text_[position_])) refuse_byte("invalid number");
  while (!at_end() && is_digit(text_[position_])) ++position_;
}

JsonReader::NumberText JsonReader::number_text(std::string_view expected) {
  if (peek() != JsonKind::Number) refuse_value(expected);
  const size_t start = position_;
  take('-');
  if (!take('0')) {
    digits();
  } else if (!at_end() && is_digit(text_[position_])) {
    refuse_byte("invalid number");
  }
  const size_t integer_end = position_;
  if (take('.')) digits();
  if (take('e') || take('E')) {
    if (!take('+')) take('-');
    digits();
  }
  return {text_.substr(start, position_ - start), position_ == integer_end};
}

template <class Integer>
Integer JsonReader::integer(Integer min, Integer max, std::string_view expected) {
  const NumberText number = number_text(expected);
  if (!number.is_integer) fail(fmt::format("invalid type: floating point `{}`, expected {}", number.text, expected));
  const auto value = parse_number<Integer>(number.text);
  if (!value || *value < min || *value > max) {
    fail(fmt::format("invalid value: integer `{}`, expected {}", number.text, expected));
  }
  return *value;
}

// Any number narrows to the type: beyond its range to an infinity, and too close to zero for it to a zero, each with
// the number's sign.
template <class Float>
Float JsonReader::floating(std::string_view expected) {
  const std::string_view number = number_text(expected).text;
  if (const auto value = parse_number<Float>(number)) return *value;
  const Float magnitude = is_below_one(number) ? Float{0} : std::numeric_limits<Float>::infinity();
  return number.starts_with('-') ? -magnitude : magnitude;
}

std::string_view JsonReader::quoted() {
  ++position_;
  const std::string_view first_run = plain_run();
  if (take('"')) return first_run;

  unescaped_ = first_run;
  for (char c = string_byte(); c != '"'; c = string_byte()) {
    if (c != '\\') fail("control character (\\u0000-\\u001F) found while parsing a string");
    append_char(unescaped_, escape());
    unescaped_ += plain_run();
  }
  return unescaped_;
}

// Reads up to the next quotation mark, backslash or control character.
std::string_view JsonReader::plain_run() {
  size_t end = position_;
  unsigned all_bits = 0;
  for (; end < text_.size(); ++end) {
    const auto byte = static_cast<unsigned char>(text_[end]);
    if (byte == '"' || byte == '\\' || byte < 0x20) break;
    all_bits |= byte;
  }
  const std::string_view run = text_.substr(position_, end - position_);
  position_ = end;
  if (all_bits >= 0x80 && !at_end() && !is_valid_utf8(run)) fail("invalid unicode code point");
  return run;
}

char JsonReader::string_byte() {
  if (at_end()) fail("EOF while parsing a string");
  return text_[position_++];
}

char32_t JsonReader::escape() {
  switch (string_byte()) {
    case '"': return '"';
    case '\\': return '\\';
    case '/': return '/';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'u': return unicode_escape();
    default: fail("invalid escape");
  }
}

char32_t JsonReader::unicode_escape() {
  const char32_t lead = hex_unit();
  if (lead < kLeadSurrogates || lead >= kSurrogatesEnd) return lead;
  if (lead < kTrailSurrogates) {
    if (string_byte() != '\\' || string_byte() != 'u') fail("unexpected end of hex escape");
    const char32_t trail = hex_unit();
    if (trail >= kTrailSurrogates && trail < kSurrogatesEnd) {
      return 0x10000 + ((lead - kLeadSurrogates) << 10) + (trail - kTrailSurrogates);
    }
  }
  fail("lone leading surrogate in hex escape");
}

char32_t JsonReader::hex_unit() {
  char hex[4];
  for (char& digit : hex) digit = string_byte();
  uint16_t unit = 0;
  if (std::from_chars(hex, std::end(hex), unit, 16).ptr != std::end(hex)) fail("invalid escape");
  return unit;
}

void JsonReader::enter(JsonKind kind, std::string_view expected) {
  if (peek() != kind) refuse_value(expected);
  ++position_;
  if (++depth_ > kMaxDepth) fail("recursion limit exceeded");
  at_first_item_ = true;
}

// Moves to the first byte of the container's next item, or past its end.
bool JsonReader::next_item(char closer, std::string_view inside) {
  const bool first = std::exchange(at_first_item_, false);
  if (peek_token(inside) == closer) {
    ++position_;
    --depth_;
    return false;
  }
  if (first) return true;
  if (!take(',')) refuse_byte(fmt::format("expected `,` or `{}`", closer));
  if (peek_token("a value") == closer) refuse_byte("trailing comma");
  return true;
}

}  // namespace vesk
