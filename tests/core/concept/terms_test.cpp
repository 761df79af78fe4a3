#include "concept/terms.h"

#include <gtest/gtest.h>

#include "support/scratch_table.h"

namespace vesk {
namespace {

Strings features_of(std::string content, Strings tags = {}) {
  return tokenize_terms(testing::make_record("r", std::move(content), std::move(tags)));
}

TEST(ConceptTerms, AWordBecomesItsStemOrItsCanonicalTerm) {
  const std::pair<const char*, const char*> cases[] = {
      {"Deployment.", "deploy"}, {"roll-out", "rollout"}, {"scanner", "scan"},    {"configurations", "config"},
      {"logger", "logg"},        {"tester", "test"},      {"operations", "oper"}, {"nations", "nation"},
      {"station", "st"},         {"payments", "pay"},     {"shipment", "ship"},   {"payment", "payment"},
      {"kindness", "kind"},      {"fitness", "fitness"},  {"walking", "walk"},    {"string", "string"},
      {"applied", "apply"},      {"policies", "policy"},  {"walked", "walk"},     {"slowly", "slow"},
      {"classes", "class"},      {"items", "items"},      {"«ÉTATS»", "état"},    {"(a.b)", "a.b"},
  };
  for (const auto& [word, feature] : cases) EXPECT_EQ(features_of(word), Strings{feature}) << word;
}

TEST(ConceptTerms, TagsAreFeaturesAsTheyStandButForTheirCase) {
  EXPECT_EQ(features_of("prod", {"Prod", "the", ""}), (Strings{"", "prod", "production", "the"}));
}

TEST(ConceptTerms, NamesKeepWordsThatFeaturesDrop) {
  const std::string content = "The deploy (a) db failed, always --- THE deploy!";
  EXPECT_EQ(naming_terms(content), (Strings{"a", "always", "deploy", "failed"}));
  EXPECT_EQ(features_of(content), (Strings{"deploy", "fail"}));
}

}  // namespace
}  // namespace vesk
