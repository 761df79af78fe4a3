#include "record/conventions.h"

#include <fmt/core.h>

#include "base/text.h"

namespace vesk {
namespace {

struct FamilyPhrase {
  std::string_view phrase;
  std::string_view relation;
};

// The first phrase of this table that occurs wins, wherever it stands in the text.
constexpr FamilyPhrase kFamilyPhrases[] = {
    {" my brother ", "family.brother"},
    {" my sister ", "family.sister"},
    {" my mother ", "family.mother"},
    {" my father ", "family.father"},
    {" my mom ", "family.mother"},
    {" my dad ", "family.father"},
    {" my wife ", "family.wife"},
    {" my husband ", "family.husband"},
    {" my son ", "family.son"},
    {" my daughter ", "family.daughter"},
    {" my grandmother ", "family.grandmother"},
    {" my grandfather ", "family.grandfather"},
};

}  // namespace

std::optional<std::string_view> family_relation_of(const Record& record) {
  const auto stated = record.metadata_value(keys::kFamilyRelation);
  if (stated && is_family_type(*stated)) return stated;

  const std::string text = normalize_phrase(record.content);
  if (!has_substring(text, " my ")) return std::nullopt;
  for (const auto& [phrase, relation] : kFamilyPhrases) {
    if (has_substring(text, phrase)) return relation;
  }
  return std::nullopt;
}

bool is_consequence_unit(const Record& record) {
  return record.has_tag(tags::kConsequenceUnit) && record.metadata_value("kind") == "consequence_unit";
}

std::string consequence_pair_key(std::string_view situation, std::string_view action) {
  situation = trim(situation);
  // The length keeps ("ab", "c") apart from ("a", "bc").
  return ascii_lower(fmt::format("{}:{}{}", situation.size(), situation, trim(action)));
}

std::optional<std::string> consequence_pair_key(const Record& record) {
  if (!is_consequence_unit(record)) return std::nullopt;
  return consequence_pair_key(record.metadata_value(keys::kSituation).value_or(""),
                              record.metadata_value(keys::kAction).value_or(""));
}

}  // namespace vesk
