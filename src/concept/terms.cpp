#include "concept/terms.h"

#include "base/text.h"
#include "concept/vocabulary.h"

namespace vesk {
namespace {

// All lengths in this file are in bytes.
constexpr size_t kMinWordSize = 3;

struct StemRule {
  std::string_view ending;
  size_t min_word_size;
  std::string_view replacement = "";
};

// The first rule that fits is the only one applied. Each leaves at least two bytes.
constexpr StemRule kStemRules[] = {
    {"ations", 8},   {"ation", 7}, {"ments", 7}, {"ment", 8}, {"ness", 8}, {"ing", 7},      {"ied", 6, "y"},
    {"ies", 6, "y"}, {"ed", 6},    {"ly", 6},    {"es", 6},   {"er", 6},   {"ss", 6, "ss"}, {"s", 6},
};

std::string stem(std::string_view word) {
  for (const StemRule& rule : kStemRules) {
    if (word.size() < rule.min_word_size || !word.ends_with(rule.ending)) continue;
    word.remove_suffix(rule.ending.size());
    return std::string(word).append(rule.replacement);
  }
  return std::string(word);
}

std::string feature_of(std::string_view word) {
  if (const auto term = canonical_term(word)) return std::string(*term);
  const std::string stemmed = stem(word);
  return std::string(canonical_term(stemmed).value_or(stemmed));
}

// From the first letter or digit to the last.
std::string_view strip_punctuation(std::string_view piece) {
  const char* first = nullptr;
  const char* end = nullptr;
  while (!piece.empty()) {
    const char* here = piece.data();
    if (!is_alphanumeric(take_char(piece))) continue;
    if (!first) first = here;
    end = piece.data();
  }
  return {first, end};
}

}  // namespace

Strings naming_terms(std::string_view content) {
  const std::string text = to_lower(content);
  Strings terms;
  for (const std::string_view piece : split_whitespace(text)) {
    // Here the punctuation counts towards the size, so "(a)" gives "a".
    if (piece.size() < kMinWordSize) continue;
    const std::string_view word = strip_punctuation(piece);
    if (!word.empty() && !is_term_stop_word(word)) terms.emplace_back(word);
  }
  sort_unique(terms);
  return terms;
}

Strings tokenize_terms(const Record& record) {
  const std::string text = to_lower(record.content);
  Strings features;
  for (const std::string_view piece : split_whitespace(text)) {
    const std::string_view word = strip_punctuation(piece);
    if (word.size() >= kMinWordSize && !is_feature_stop_word(word)) features.push_back(feature_of(word));
  }
  for (const std::string& tag : record.tags) features.push_back(to_lower(tag));
  sort_unique(features);
  return features;
}

}  // namespace vesk
