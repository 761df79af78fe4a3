#include "base/json.h"

#include <gmock/gmock.h>

#include <cmath>

#include "base/containers.h"
#include "support/errors.h"

namespace vesk {
namespace {

using ::testing::ElementsAre;
using testing::error_of;

enum class Shade { Light, Dark };
constexpr auto describe(Shade) { return enumeration(plain_type("Shade"), {"Light", "Dark"}); }

struct Sample {
  std::string name;
  std::optional<uint32_t> count;
  Shade shade = Shade::Dark;
  std::map<uint64_t, std::vector<float>> weights;

  static constexpr TypeInfo kInfo = plain_type("Sample");
  static constexpr auto fields() {
    return std::tuple{field("name", &Sample::name), field("count", &Sample::count).omitted_if_none(),
                      field("shade", &Sample::shade).defaulted(), field("weights", &Sample::weights).defaulted()};
  }
};

TEST(Json, ReadsEveryAcceptedFormOfAStruct) {
  const std::pair<const char*, const char*> cases[] = {
      {R"( {"x":[{"y":-1e9},true,null],"name":"a"} )", R"({"name":"a","shade":"Dark","weights":{}})"},
      {R"({"shade":{"Light":null},"count":7,"name":""})", R"({"name":"","count":7,"shade":"Light","weights":{}})"},
      {R"(["a",null])", R"({"name":"a","shade":"Dark","weights":{}})"},
      {R"({"name":"\u00e9\ud83d\ude00\/\t\u0001","weights":{"9":[],"9":[1,1e-60]}})",
       R"({"name":"é😀/\t\u0001","shade":"Dark","weights":{"9":[1.0,0.0]}})"},
  };
  for (const auto& [text, written] : cases) EXPECT_EQ(to_json(from_json<Sample>(text)), written);
}

TEST(Json, RefusesBadTextWithItsPosition) {
  const std::pair<std::string, const char*> cases[] = {
      {"  \n", "EOF while parsing a value at line 2 column 0"},
      {"{}", "missing field `name` at line 1 column 2"},
      {R"({"name":"a","name":"b"})", "duplicate field `name` at line 1 column 19"},
      {R"({"name":null})", "invalid type: null, expected a string at line 1 column 12"},
      {"7", "invalid type: integer `7`, expected struct Sample at line 1 column 1"},
      {R"(["a"])", "invalid length 1, expected struct Sample with 4 elements at line 1 column 5"},
      {R"(["a",1,"Dark",{},0])", "trailing characters at line 1 column 17"},
      {R"(["a",1,])", "trailing comma at line 1 column 8"},
      {R"(["a",1] x)", "trailing characters at line 1 column 9"},
      {R"(["a",4294967296])", "invalid value: integer `4294967296`, expected u32 at line 1 column 15"},
      {R"(["a",2.5])", "invalid type: floating point `2.5`, expected u32 at line 1 column 8"},
      {R"(["a",01])", "invalid number at line 1 column 7"},
      {R"(["a",1,"dark"])", "unknown variant `dark`, expected `Light` or `Dark` at line 1 column 13"},
      {R"(["\ud83dx"])", "unexpected end of hex escape at line 1 column 9"},
      {"[\"\xff\"]", "invalid unicode code point at line 1 column 3"},
      {R"({"name":"a)", "EOF while parsing a string at line 1 column 10"},
      {"{\"x\":" + std::string(100'000, '['), "recursion limit exceeded at line 1 column 133"},
  };
  for (const auto& bad : cases) EXPECT_EQ(error_of([&] { from_json<Sample>(bad.first); }), bad.second);
}

TEST(Json, NarrowsAnyNumberToTheWidthOfItsField) {
  const auto narrowed = from_json<std::vector<float>>("[1e39,-3.5e38,1e-60,-1e-60,0.1]");
  EXPECT_THAT(narrowed, ElementsAre(INFINITY, -INFINITY, 0.0f, 0.0f, 0.1f));
  EXPECT_TRUE(std::signbit(narrowed[3]));
  EXPECT_THAT(from_json<std::vector<double>>("[1e400,-1e400,1e39,-1e-400]"),
              ElementsAre(INFINITY, -INFINITY, 1e39, -0.0));
  EXPECT_EQ(error_of([] { from_json<uint64_t>("1e400"); }),
            "invalid type: floating point `1e400`, expected u64 at line 1 column 5");
}

TEST(Json, WritesAnOptionalNumberThatIsNotFiniteAsNull) {
  const std::vector<std::optional<float>> narrow{INFINITY, NAN, std::nullopt, 0.5f};
  EXPECT_EQ(to_json(narrow), "[null,null,null,0.5]");
  EXPECT_EQ(to_json(std::vector<std::optional<double>>{-INFINITY, 2.0}), "[null,2.0]");
}

TEST(Json, IndentsNestedValuesAndKeepsEmptyOnesOnTheirLine) {
  const SortedMap<Strings> value{{"a", {}}, {"b", {"x", "y"}}};
  EXPECT_EQ(to_json(value, {.indented = true}), "{\n  \"a\": [],\n  \"b\": [\n    \"x\",\n    \"y\"\n  ]\n}");
}

TEST(Json, WritesTheShortestFloatOfEachWidth) {
  const std::vector<float> narrow{0.9f, -0.0f, 100.0f, 1e-6f, 2.5e-7f, 1e12f, 1e13f, 12.5f, NAN};
  EXPECT_EQ(to_json(narrow), "[0.9,-0.0,100.0,0.000001,2.5e-7,1000000000000.0,1e+13,12.5,0.0]");
  EXPECT_EQ(to_json(std::vector{1e-5, 1e-6, 1700000000.25, 1e16}), "[0.00001,1e-6,1700000000.25,1e+16]");
  EXPECT_EQ(to_json(1.5e13f, {.exponent_sign = ExponentSign::NegativeOnly}), "1.5e13");
}

}  // namespace
}  // namespace vesk
