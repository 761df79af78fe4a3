#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts are UTF-8. "Character" means a Unicode code point, and white space is the White_Space property.
namespace vesk {

constexpr bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
constexpr bool is_ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_ascii_alphanumeric(char32_t c) { return is_ascii_digit(c) || is_ascii_letter(c); }
constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_whitespace(char32_t c);
bool is_alphabetic(char32_t c);
// Alphabetic, or a number of any script (Nd, Nl, No).
bool is_alphanumeric(char32_t c);

bool is_ascii(std::string_view text);
bool is_valid_utf8(std::string_view bytes);
// Replaces every invalid sequence by U+FFFD.
std::string lossy_utf8(std::string_view bytes);

// Takes the first character off a text that is not empty. An invalid sequence reads as U+FFFD.
char32_t take_char(std::string_view& text);
void append_char(std::string& out, char32_t c);
size_t count_chars(std::string_view text);
std::string_view first_chars(std::string_view text, size_t count);
// The first `limit` characters, followed by "..." when there were more.
std::string truncate_with_ellipsis(std::string_view text, size_t limit);

template <class Predicate>
bool all_chars(std::string_view text, Predicate predicate) {
  while (!text.empty()) {
    if (!predicate(take_char(text))) return false;
  }
  return true;
}

// The full Unicode mapping, final sigma included, whatever the locale.
std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);
std::string ascii_lower(std::string_view text);

std::string_view trim(std::string_view text);

inline bool has_substring(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The maximal runs of characters that satisfy the predicate.
template <class Predicate>
std::vector<std::string_view> runs_of(std::string_view text, Predicate predicate) {
  std::vector<std::string_view> runs;
  const char* start = text.data();
  while (!text.empty()) {
    const char* here = text.data();
    if (predicate(take_char(text))) continue;
    if (here != start) runs.emplace_back(start, here);
    start = text.data();
  }
  if (text.data() != start) runs.emplace_back(start, text.data());
  return runs;
}

std::vector<std::string_view> split_whitespace(std::string_view text);
// Keeps empty pieces, so there is always one more piece than there are separators.
std::vector<std::string_view> split(std::string_view text, char separator);

template <class Texts>
std::string join(const Texts& texts, std::string_view separator) {
  std::string joined;
  bool first = true;
  for (const auto& text : texts) {
    if (!first) joined += separator;
    joined += text;
    first = false;
  }
  return joined;
}

// The text's runs of ASCII letters and digits in lower case, with one space between, before and after them, so that
// a substring test for " my son " matches whole words.
std::string normalize_phrase(std::string_view text);
// The same without the framing spaces.
std::string normalize_term(std::string_view text);

}  // namespace vesk
