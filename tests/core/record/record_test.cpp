#include "record/record.h"

#include <gmock/gmock.h>

#include "record/conventions.h"
#include "record/record_json.h"
#include "support/errors.h"

namespace vesk {
namespace {

using ::testing::StartsWith;

constexpr std::string_view kRequiredKeys =
    R"("id":"r","content":"c","level":"Domain","strength":1,"activation_count":0,"created_at":1.5,)"
    R"("last_activated":2,"tags":[],"content_type":"text","metadata":{})";

TEST(RecordJson, AbsentKeysTakeTheirDefaults) {
  std::string written;
  write_record_json(written, read_record_json(fmt::format(R"({{{},"connections":{{}}}})", kRequiredKeys)));
  EXPECT_EQ(written,
            R"({"id":"r","content":"c","level":"Domain","strength":1.0,"activation_count":0,"created_at":1.5,)"
            R"("last_activated":2.0,"tags":[],"connections":{},"connection_types":{},"content_type":"text",)"
            R"("metadata":{},"vesk_id":null,"caused_by_id":null,"namespace":"default","source_type":"recorded",)"
            R"("semantic_type":"fact","activation_velocity":0.0,"salience":0.0,"confidence":0.9,"support_mass":0,)"
            R"("conflict_mass":0,"volatility":0.0})");
}

TEST(RecordJson, LinksSurviveWhateverTheirLengthAndKeyOrder) {
  const std::string long_id(40, 'z');
  const Record record = read_record_json(fmt::format(
      R"({{"connection_types":{{"{1}":"belongs_to_project","b":"","orphan":"x"}},{0},"connections":{{"{1}":1,"b":0.5,"a":0}}}})",
      kRequiredKeys, long_id));

  EXPECT_EQ(record.links.size(), 3);
  EXPECT_TRUE(has_connection(record, long_id, "belongs_to_project", 1.0f));
  EXPECT_TRUE(has_connection(record, "b", "", 0.5f));
  EXPECT_EQ(connection_type_of(record, "a"), std::nullopt);

  std::string written;
  write_record_json(written, record);
  EXPECT_EQ(read_record_json(written), record);
}

TEST(RecordJson, TheArrayFormNeedsFourteenValues) {
  const std::string thirteen = R"(["r","c","Working",1,0,1,1,[],{},{},"text",{},null)";
  EXPECT_EQ(read_record_json(thirteen + ",\"cause\"]").caused_by_id, "cause");
  EXPECT_THAT(testing::error_of([&] { read_record_json(thirteen + "]"); }),
              StartsWith("invalid length 13, expected struct Record with 23 elements"));
}

TEST(Record, ComputedValuesMatchTheirWorkedExamples) {
  Record record;
  EXPECT_EQ(importance(record), 0.4625f);
  EXPECT_EQ(epistemic_health(record), 0.45f);

  record.strength = 0.9f;
  record.activation_velocity = 10.0f;
  activate_record(record, record.last_activated);
  EXPECT_EQ(record.strength, 1.0f);
  EXPECT_FLOAT_EQ(record.activation_velocity, 37.0f);
}

TEST(Record, NamespacesAreMeasuredInBytes) {
  EXPECT_EQ(validate_namespace(std::string(64, 'a')), std::nullopt);
  EXPECT_EQ(validate_namespace(std::string(63, 'a') + "é"), "Namespace cannot exceed 64 characters");
  EXPECT_THAT(validate_namespace("é").value(), StartsWith("Namespace must contain only ASCII"));
}

TEST(Record, FamilyPhrasesMatchWholeWords) {
  const std::pair<const char*, std::optional<std::string_view>> cases[] = {
      {"I called MY, Mom.", "family.mother"},
      {"my father and my brother", "family.brother"},
      {"my song about my motherboard", std::nullopt},
      {"the enemy son", std::nullopt},
  };
  for (const auto& [content, relation] : cases) {
    Record record;
    record.content = content;
    EXPECT_EQ(family_relation_of(record), relation) << content;
  }
}

}  // namespace
}  // namespace vesk
