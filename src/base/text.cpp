#include "base/text.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/error.h"

namespace vesk {
namespace {

constexpr char32_t kAsciiEnd = 0x80;
constexpr char32_t kReplacementCharacter = 0xfffd;

// Negative for an invalid sequence.
UChar32 take_code_point(std::string_view& text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(std::min<size_t>(text.size(), U8_MAX_LENGTH));
  int32_t taken = 0;
  UChar32 c = 0;
  U8_NEXT(bytes, taken, length, c);
  text.remove_prefix(static_cast<size_t>(taken));
  return c;
}

std::string_view last_char(std::string_view text) {
  size_t start = text.size() - 1;
  while (start > 0 && U8_IS_TRAIL(text[start])) --start;
  return text.substr(start);
}

using CaseMapping = void (*)(const char* locale, uint32_t options, icu::StringPiece, icu::ByteSink&, icu::Edits*,
                             UErrorCode&);

std::string map_case(std::string_view text, CaseMapping mapping) {
  if (text.size() > std::numeric_limits<int32_t>::max()) fail("Text is too long");
  std::string mapped;
  icu::StringByteSink<std::string> sink(&mapped);
  UErrorCode status = U_ZERO_ERROR;
  mapping("", 0, {text.data(), static_cast<int32_t>(text.size())}, sink, nullptr, status);
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  return mapped;
}

}  // namespace

bool is_whitespace(char32_t c) {
  if (c < kAsciiEnd) return c == ' ' || (c >= '\t' && c <= '\r');
  return u_isUWhiteSpace(static_cast<UChar32>(c));
}

bool is_alphabetic(char32_t c) { return c < kAsciiEnd ? is_ascii_letter(c) : u_isUAlphabetic(static_cast<UChar32>(c)); }

bool is_alphanumeric(char32_t c) {
  if (c < kAsciiEnd) return is_ascii_alphanumeric(c);
  return is_alphabetic(c) || (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_N_MASK) != 0;
}

bool is_ascii(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char byte) { return byte < kAsciiEnd; });
}

bool is_valid_utf8(std::string_view bytes) {
  while (!bytes.empty()) {
    if (take_code_point(bytes) < 0) return false;
  }
  return true;
}

std::string lossy_utf8(std::string_view bytes) {
  std::string text;
  while (!bytes.empty()) append_char(text, take_char(bytes));
  return text;
}

char32_t take_char(std::string_view& text) {
  const UChar32 c = take_code_point(text);
  return c < 0 ? kReplacementCharacter : static_cast<char32_t>(c);
}

void append_char(std::string& out, char32_t c) {
  uint8_t bytes[U8_MAX_LENGTH];
  size_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, c);
  out.append(reinterpret_cast<const char*>(bytes), length);
}

size_t count_chars(std::string_view text) {
  return static_cast<size_t>(std::ranges::count_if(text, [](char byte) { return !U8_IS_TRAIL(byte); }));
}

std::string_view first_chars(std::string_view text, size_t count) {
  std::string_view rest = text;
  for (; count > 0 && !rest.empty(); --count) take_char(rest);
  return text.substr(0, text.size() - rest.size());
}

std::string truncate_with_ellipsis(std::string_view text, size_t limit) {
  const std::string_view start = first_chars(text, limit);
  return std::string(start).append(start.size() < text.size() ? "..." : "");
}

std::string to_lower(std::string_view text) {
  return is_ascii(text) ? ascii_lower(text) : map_case(text, icu::CaseMap::utf8ToLower);
}

std::string to_upper(std::string_view text) { return map_case(text, icu::CaseMap::utf8ToUpper); }

std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = ascii_lower(c);
  return lower;
}

std::string_view trim(std::string_view text) {
  for (std::string_view rest = text; !rest.empty() && is_whitespace(take_char(rest));) text = rest;
  while (!text.empty() && all_chars(last_char(text), is_whitespace)) text.remove_suffix(last_char(text).size());
  return text;
}

std::vector<std::string_view> split_whitespace(std::string_view text) {
  return runs_of(text, [](char32_t c) { return !is_whitespace(c); });
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
    pieces.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.push_back(text);
  return pieces;
}

std::string normalize_phrase(std::string_view text) {
  std::string phrase = " ";
  for (const char c : to_lower(text)) {
    if (is_ascii_alphanumeric(static_cast<unsigned char>(c))) {
      phrase += c;
    } else if (phrase.back() != ' ') {
      phrase += ' ';
    }
  }
  if (phrase.back() != ' ') phrase += ' ';
  return phrase;
}

std::string normalize_term(std::string_view text) { return std::string(trim(normalize_phrase(text))); }

}  // namespace vesk
