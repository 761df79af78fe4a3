#include "belief/claims.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <random>

#include "base/text.h"
#include "base/union_find.h"
#include "support/scratch_table.h"
#include "table/record_snapshot.h"

namespace vesk {
namespace {

using enum CoarseKeyMode;
using testing::make_record;
using testing::ScratchTable;

constexpr const char* kText = "the nightly backup runs at two";
constexpr const char* kFaintlyAlike = "the nightly queue drains slowly on most weekends of the cold season";
constexpr const char* kUnrelated = "violet giraffes whistle";

std::string keys_of(const std::vector<Record>& records, CoarseKeyMode mode) {
  Strings shown;
  for (const auto& [key, group] : group_by_coarse_key(records, mode)) {
    shown.push_back(key + '=' + std::to_string(group.size()));
  }
  return join(shown, " ");
}

TEST(CoarseKeys, FollowTheMode) {
  const struct {
    CoarseKeyMode mode;
    Strings tags;
    const char* expected;
  } cases[] = {
      {Standard, {"b", "a", "d", "Z"}, "default:Z,a,b:fact=1"},
      {Standard, {"x", "x"}, "default:x,x:fact=1"},
      {Standard, {}, ""},
      {Standard, {"std::map"}, ""},
      {TopOneTag, {"b", "a"}, "default:a:fact=1"},
      {TagFamily, {"b", ""}, ""},
      {TagFamilyPairBackoff, {"c", "b", "a"}, "default:a,b:fact=1"},
      {BridgeKey, {"UI", " frontend", "auth", "Deploy", "zzz"}, "default:authentication,frontend,release:fact=1"},
      {BridgeKey, {" ", "b"}, "default:,b:fact=1"},
      {SemanticOnly, {}, "default:fact=1"},
  };
  for (const auto& [mode, tags, expected] : cases) EXPECT_EQ(keys_of({make_record("r", kText, tags)}, mode), expected);
}

TEST(CoarseKeys, LeaveOutWeakAndShortRecords) {
  std::vector records{make_record("short", "123456789"), make_record("weak", kText), make_record("r", "1234567890")};
  records[1].strength = 0.049f;
  records[2].strength = 0.05f;
  EXPECT_EQ(keys_of(records, SemanticOnly), "default:fact=1");
}

TEST(CoarseKeys, SplitDenseFamiliesByTagsThatFourRecordsCarry) {
  const auto family = [](size_t count, const Strings& tags) {
    std::vector records(count, make_record("r", kText, tags));
    records.push_back(make_record("plain", kText, {tags[0]}));
    return keys_of(records, TagFamilyDenseBackoff);
  };
  EXPECT_EQ(family(4, {"a", "alerts", "b ", "c", "d"}), "default:a,b,c:fact=4 default:a:fact=1");
  EXPECT_EQ(family(3, {"a", "b", "c"}), "default:a:fact=4");
  EXPECT_EQ(family(4, {"alerts", "b", "c"}), "default:alerts:fact=5");
}

TEST(Claims, EachModeHasItsOwnRulesForAPair) {
  const float faint = sdr_tanimoto(encode_sdr(kText), encode_sdr(kFaintlyAlike));
  ASSERT_TRUE(faint > 0.1f && faint < 0.15f) << faint;

  const struct {
    CoarseKeyMode mode;
    Strings first_tags, second_tags;
    const char* second_text;
    bool joined;
    std::optional<float> threshold = {};
  } cases[] = {
      {Standard, {"a"}, {"a"}, kFaintlyAlike, false},
      {Standard, {"a"}, {"a"}, kFaintlyAlike, true, faint},
      {TagFamilyAdaptive, {"a"}, {"a"}, kFaintlyAlike, true},
      {TagFamilyAdaptive, {"a"}, {"a"}, kFaintlyAlike, false, 0.15f},
      {TagFamilyAdaptive, {"alerts"}, {"alerts"}, kFaintlyAlike, false},
      {TagFamilyBackoff, {"a"}, {"a"}, kUnrelated, true},
      {TagFamilyBackoff, {"alerts"}, {"alerts"}, kUnrelated, false},
      {DualKey, {"ops"}, {"db"}, kText, false},
      {DualKey, {"ops"}, {"db", "ops"}, kFaintlyAlike, true},
      {NeighborhoodPool, {"ops"}, {}, kFaintlyAlike, true},
      {BridgeKey, {"UI"}, {"frontend"}, kText, true},
      {SdrTagPool, {"Database"}, {"databases"}, kFaintlyAlike, true},
      {SdrTagPool, {"database"}, {"kitchen"}, kText, false},
      {SdrTagPool, {}, {}, kText, false},
  };
  for (const auto& each : cases) {
    ScratchTable table;
    table->import({make_record("a", kText, each.first_tags), make_record("b", each.second_text, each.second_tags)});
    const RecordSnapshot snapshot(*table);
    ClusterMemo memo;
    const ClaimsByGroup groups = find_claims(snapshot, each.mode, each.threshold, memo);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups.begin()->second.size() == 1, each.joined) << "case " << &each - cases;
  }
}

std::vector<RecordGroup> compare_every_pair(const RecordSnapshot& snapshot, float threshold) {
  const std::span<const Record> records = snapshot.records();
  std::vector<SdrBits> bits;
  UnionFind sets(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    bits.push_back(encode_sdr(records[i].content));
    for (size_t j = 0; j < i; ++j) {
      if (records[i].tags == records[j].tags && sdr_tanimoto(bits[i], bits[j]) >= threshold) sets.join(i, j);
    }
  }
  std::vector<RecordGroup> clusters;
  for (const auto& members : sets.groups()) {
    RecordGroup& cluster = clusters.emplace_back();
    for (const size_t member : members) cluster.push_back(&records[member]);
  }
  return clusters;
}

TEST(Claims, AreThoseOfComparingEveryPairWhileRecordsComeChangeAndGo) {
  std::mt19937 random(7);
  const auto random_record = [&](size_t number) {
    std::string text;
    for (int word = 0; word < 3; ++word) text += fmt::format("{:x} ", (random() % 900 + 1) * 2654435761u);
    return make_record(std::to_string(number), text, {random() % 2 ? "ops" : "db"});
  };

  ScratchTable table;
  for (size_t number = 0; number < 280; ++number) table.insert(random_record(number));
  ClusterMemo memo;
  for (int round = 0; round < 8; ++round) {
    const RecordSnapshot snapshot(*table);
    const std::vector<RecordGroup> expected = compare_every_pair(snapshot, 0.15f);
    ASSERT_TRUE(expected.size() > 20 && expected.size() < 200) << expected.size();
    ASSERT_EQ(find_claims(snapshot, DualKey, 0.15f, memo).at("default:fact"), expected) << "round " << round;

    Record retagged = snapshot.records()[round];
    retagged.tags = {retagged.has_tag("db") ? "ops" : "db"};
    table->import({retagged, random_record(random() % 280), random_record(1000 + round)});
    const Slot leaving = table->slots()[random() % table->size()];
    table->remove({&leaving, 1}, InboundLinks::Keep);
  }
}

}  // namespace
}  // namespace vesk
