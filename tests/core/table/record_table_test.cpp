#include "table/record_table.h"

#include <gmock/gmock.h>

#include <random>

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
  table->compact();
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

}  // namespace
}  // namespace vesk
