#include "index/synonyms.h"

#include <toml++/toml.h>

#include "base/error.h"
#include "base/text.h"

namespace vesk {
namespace {

toml::table parse_toml(std::string_view text) {
  try {
    return toml::parse(text);
  } catch (const toml::parse_error& error) {
    const auto [line, column] = error.source().begin;
    const std::vector<std::string_view> lines = split(text, '\n');
    const std::string_view offending = line - 1 < lines.size() ? lines[line - 1] : "";
    fail("TOML parse error at line {}, column {}\n{}\n{}", line, column, offending, error.description());
  }
}

Strings words_of(const toml::node& group) {
  Strings words;
  if (const toml::array* items = toml::node_view(group)["words"].as_array()) {
    for (const toml::node& item : *items) {
      if (const auto* word = item.as_string()) words.push_back(word->get());
    }
  }
  return words;
}

}  // namespace

std::vector<Strings> parse_synonym_groups(std::string_view text) {
  const toml::table document = parse_toml(text);
  std::vector<Strings> groups;
  if (const toml::array* items = document["groups"].as_array()) {
    for (const toml::node& item : *items) groups.push_back(words_of(item));
  }
  return groups;
}

void add_synonym_group(SynonymMap& synonyms, const Strings& words) {
  Strings earlier;
  for (const std::string& word : words) {
    std::string lower = to_lower(word);
    for (const std::string& other : earlier) {
      synonyms[lower].insert(other);
      synonyms[other].insert(lower);
    }
    earlier.push_back(std::move(lower));
  }
}

}  // namespace vesk
