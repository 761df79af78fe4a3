#include "table/record_table.h"

#include <gmock/gmock.h>

#include <cstring>
#include <random>

#include "base/random.h"
#include "base/seam.h"
#include "support/scratch_table.h"

namespace vesk {
namespace {

using namespace testing;

std::vector<Slot> slots_where(const RecordTable& table, auto predicate) {
  std::vector<Slot> slots = table.slots();
  std::erase_if(slots, [&](Slot slot) { return !predicate(table.at(slot)); });
  return slots;
}

// Compares every index with a scan of the records.
void expect_indexes_in_step(const RecordTable& table, const StringSet& framed) {
  for (const auto& listed : table.labels().tags().lists()) {
    EXPECT_EQ(listed.second, slots_where(table, [&](const Record& record) { return record.has_tag(listed.first); }));
  }
  for (const Role role : kRoles) {
    for (const auto& listed : table.labels().by_role(role).lists()) {
      EXPECT_EQ(listed.second, slots_where(table, [&](const Record& r) { return role_key(role, r) == listed.first; }));
    }
  }
  for (const Slot slot : table.slots()) {
    const Record& record = table.at(slot);
    for (const std::string& tag : record.tags) EXPECT_TRUE(contains(table.labels().with_tag(tag), slot));
    EXPECT_TRUE(table.labels().in_namespaces({{record.namespace_name}})(slot));
    EXPECT_EQ(*table.ngram_index().signature_of(slot), table.ngram_index().signature(record.content));
    const SharedSdrBits bits = table.sdr_index().bits_of(slot);
    EXPECT_EQ(bits ? *bits : SdrBits(), framed.contains(record.id) ? encode_sdr(record.content) : SdrBits());
  }
}

TEST(RecordTable, EveryVerbKeepsEveryIndexInStep) {
  std::mt19937 random(7);
  const auto pick = [&](const char* prefix, unsigned count) { return prefix + std::to_string(random() % count); };
  const auto random_record = [&] {
    Record record = make_record(pick("id", 30), pick("text about my son ", 4), {pick("t", 5), pick("t", 5)});
    record.namespace_name = pick("ns", 2);
    if (random() % 2 == 0) record.metadata["entity_id"] = pick("e", 3);
    return record;
  };

  ScratchTable table;
  StringSet framed;
  for (int step = 0; step < 400; ++step) {
    const Record record = random_record();
    const auto every_third = slots_where(*table, [&](const Record&) { return random() % 3 == 0; });
    switch (random() % 16) {
      case 0: table->remove(every_third, InboundLinks::Cut); break;
      case 1: table->demote(every_third); break;
      case 2: table->restore({record, random_record(), random_record()}); break;
      case 3: table->import({record, random_record()}); break;
      case 4: table.reopen(); break;
      default:
        if (table->find(record.id)) {
          table->replace({record});
        } else {
          table.insert(record);
          framed.insert(record.id);
        }
    }
    expect_indexes_in_step(*table, framed);
    ASSERT_FALSE(HasFailure()) << "after step " << step;
  }
}

TEST(RecordTable, ACompactionKeepsDemotedRecords) {
  ScratchTable table;
  table.insert(make_record("demoted", "out of memory"));
  table->demote(table->slots());
  table->compact_record_log();
  EXPECT_EQ(table->size(), 0);

  table.reopen();
  EXPECT_NE(table->find("demoted"), nullptr);
}

TEST(RecordTable, AFrameWithoutItsLogEntryDoesNotLendItsBits) {
  ScratchTable table;
  table.insert(make_record("a", "the acknowledged text"));
  const std::string log = read_file(table.directory() / "brain.cog");
  table->replace({make_record("a", "a change that was killed halfway")});
  replace_file(table.directory() / "brain.cog", log);

  table.reopen();
  expect_indexes_in_step(*table, {"a"});
}

TEST(RecordTable, IndexesARecordInTheRegionOfItsLevelAlsoWhenAPasswordKeptTheBitsOffTheDisk) {
  for (const char* password : {static_cast<const char*>(nullptr), "secret"}) {
    ScratchTable table(password ? std::optional<std::string_view>(password) : std::nullopt);
    Record core = make_record("core", "The vault opens with a brass key");
    core.level = Level::Domain;
    table.insert(make_record("general", core.content));
    table.insert(core);

    for (const bool reopened : {false, true}) {
      if (reopened) table.reopen();
      for (const auto& [id, region] : {std::pair{"general", SdrRegion::General}, {"core", SdrRegion::Core}}) {
        const SharedSdrBits bits = table->sdr_index().bits_of(table->slot_of(id).value());
        ASSERT_NE(bits, nullptr) << id << (password ? " under a password" : "");
        EXPECT_EQ(*bits, encode_sdr(core.content, region)) << id << (password ? " under a password" : "");
      }
    }
  }
}

// Each draw fills the bytes with the next of its values, and then with the last.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<uint8_t> values) : values_(std::move(values)) {}

  void fill(void* bytes, size_t count) override {
    std::memset(bytes, values_[std::min(draws_++, values_.size() - 1)], count);
  }

 private:
  std::vector<uint8_t> values_;
  size_t draws_ = 0;
  Seam<RandomSource> seam_{*this};
};

TEST(RecordTable, ANewIdIsNeitherLiveNorKeptInTheLogForADemotedRecord) {
  ScratchTable table;
  table.insert(make_record("000000000000", "live"));
  table.insert(make_record("010101010101", "demoted"));
  table->demote(std::vector<Slot>{table->slot_of("010101010101").value()});

  const ScriptedRandom random({0, 0, 1, 2});
  EXPECT_EQ(table->unused_id(), "020202020202");
}

TEST(RecordTable, AnOpenCompactsALogThatIsLargeAndMostlyOutdated) {
  ScratchTable table;
  table.insert(make_record("kept", "a small record"));
  Record hub = make_record("hub", "");
  for (int version = 0; version < 66; ++version) {
    hub.content = "version " + std::to_string(version);
    hub.metadata["notes"] = std::string(size_t{1} << 20, 'x');
    table->import({hub});
  }
  const Path log = table.directory() / "brain.cog";
  ASSERT_GT(size_of_file(log).value(), uint64_t{66} << 20);

  table.reopen();
  EXPECT_LT(size_of_file(log).value(), uint64_t{2} << 20);
  EXPECT_EQ(table->find("kept")->content, "a small record");
  EXPECT_EQ(table->find("hub")->content, "version 65");
  EXPECT_FALSE(table->was_recovered());
}

}  // namespace
}  // namespace vesk
