#pragma once

#include <optional>
#include <string_view>

// The fixed word lists of concept discovery. Words are compared byte for byte, so give them in lower case.
namespace vesk {

// Too common to name a concept.
bool is_term_stop_word(std::string_view word);
// Too common to show that two beliefs are alike: the above, and a few more.
bool is_feature_stop_word(std::string_view word);

// The one term that stands for the forms and abbreviations of a word from the running of software.
std::optional<std::string_view> canonical_term(std::string_view word);

}  // namespace vesk
