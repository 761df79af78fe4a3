#pragma once

#include <string_view>
#include <vector>

#include "base/containers.h"

namespace vesk {

// Each word with the words that mean the same, all in lower case.
using SynonymMap = SortedMap<StringSet>;

// The `words` of each table in the `groups` array of a TOML document. Whatever has another shape is passed over; a
// text that is not TOML throws.
std::vector<Strings> parse_synonym_groups(std::string_view text);

// Makes each word of the group a synonym of every other.
void add_synonym_group(SynonymMap& synonyms, const Strings& words);

}  // namespace vesk
