#include "storage/record_log.h"

#include <gmock/gmock.h>

#include "storage/log_entries.h"
#include "support/errors.h"
#include "support/faulty_disk.h"
#include "support/raw_files.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

using namespace testing;
using namespace std::string_literals;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;

Record record(std::string id, std::string content) {
  Record made;
  made.id = std::move(id);
  made.content = std::move(content);
  return made;
}

class RecordLogTest : public ::testing::Test {
 protected:
  RecordLogTest() { reopen(); }

  // The contents by id.
  StringMap reopen() {
    log.emplace(scratch.path(), sealer, replay);
    StringMap contents;
    for (const Record& each : replay.records) EXPECT_TRUE(contents.emplace(each.id, each.content).second);
    return contents;
  }
  StringMap reopen_with(std::string_view log_bytes) {
    put_file(log_path, log_bytes);
    return reopen();
  }

  void insert(const Record& added) { log->append({.inserted = {&added}}); }
  void update(const Record& changed) { log->append({.updated = {&changed}}); }
  void remove(std::string_view id) { log->append({.removed = {id}}); }
  void rewrite(const Record& first, const Record& second) { log->rewrite(std::array{&first, &second}); }
  size_t log_size() const { return size_of_file(log_path).value(); }

  // Leaves a and b in the snapshot, and then deletes a and adds c.
  StringMap write_rewritten_history() {
    insert(record("gone", "outdated"));
    rewrite(record("a", "first"), record("b", "second"));
    remove("a");
    insert(record("c", "third"));
    return {{"b", "second"}, {"c", "third"}};
  }

  ScratchDirectory scratch;
  const Path log_path = scratch / "brain.cog";
  const Path snapshot_path = scratch / "brain.snap";
  FaultyDisk disk;
  Sealer sealer;
  CognitiveStore::Replay replay;
  std::optional<CognitiveStore> log;
};

TEST_F(RecordLogTest, TheLastWordOnAnIdWins) {
  remove("short");
  EXPECT_EQ(read_file(log_path), "COG1\2\3\x0c\0\0\0\xd2\xc9\xb5\x14short\0\0\0\0\0\0\0"s);
  for (const char* id : {"changed", "deleted", "back", "quoted\"", "quoted\\"}) insert(record(id, "old"));
  for (const char* id : {"changed", "quoted\""}) update(record(id, "new"));
  log->append({.removed = {"deleted", "back"}});
  insert(record("back", "again"));

  EXPECT_EQ(reopen(), (StringMap{{"changed", "new"}, {"back", "again"}, {"quoted\"", "new"}, {"quoted\\", "old"}}));
  EXPECT_FALSE(replay.recovered);
}

TEST_F(RecordLogTest, ADeletionNeverHitsARecordWithASimilarId) {
  const Strings doomed{"0123456789ab-long", "x\0"s, "\0x"s, ""};
  for (const char* id : {"0123456789ab", "x"}) insert(record(id, "stays"));
  for (const std::string& id : doomed) insert(record(id, "goes"));
  for (const std::string& id : doomed) remove(id);

  EXPECT_EQ(reopen(), (StringMap{{"0123456789ab", "stays"}, {"x", "stays"}}));
}

TEST_F(RecordLogTest, AnEntryThatMakesNoSenseIsSkippedAndReported) {
  insert(record("0123456789a", "old"));
  const std::string start = read_file(log_path);
  const std::pair<LogOp, std::string_view> cases[] = {{LogOp::Update, R"({"id":"0123456789a","content":1})"},
                                                      {LogOp::SealedUpdate, "{}"},
                                                      {LogOp::Delete, "0123456789a"},
                                                      {LogOp::Delete, R"({"id":"another record"})"},
                                                      {LogOp{9}, "0123456789a"}};
  for (const auto& [op, payload] : cases) {
    std::string bytes = start;
    append_log_frame(bytes, op, payload);
    EXPECT_THAT(reopen_with(bytes), ElementsAre(Pair(_, "old"))) << payload;
    EXPECT_TRUE(replay.recovered) << payload;
  }
}

TEST_F(RecordLogTest, ATornTailIsSetAsideAndSwallowsNoLaterWrite) {
  insert(record("a", "whole"));
  const size_t whole = log_size();
  insert(record("b", "torn"));
  const std::string bytes = read_file(log_path);

  for (const std::string& tail :
       {bytes.substr(whole, 1), bytes.substr(whole, 9), bytes.substr(whole, 99), std::string(90, '\0')}) {
    reopen_with(bytes.substr(0, whole) + tail);
    EXPECT_TRUE(replay.recovered);
    EXPECT_THAT(files_in(scratch.path(), "brain.cog.torn."), ::testing::Contains(Pair(_, tail)));
    insert(record("c", "later"));
    EXPECT_EQ(reopen(), (StringMap{{"a", "whole"}, {"c", "later"}}));
    EXPECT_FALSE(replay.recovered);
  }
  EXPECT_EQ(files_in(scratch.path(), "brain.cog.torn.").size(), 4u);

  reopen_with("COG");
  EXPECT_TRUE(replay.recovered);
  EXPECT_EQ(read_file(log_path), "COG1\2");
}

TEST_F(RecordLogTest, AKillInTheMiddleOfABatchLeavesNoneOfIt) {
  insert(record("a", "before"));
  const size_t whole = log_size();
  const Record b = record("b", "in the batch");
  log->append({.inserted = {&b}, .removed = {"a"}});
  const std::string bytes = read_file(log_path);

  for (size_t cut = whole + 1; cut < bytes.size(); ++cut) {
    ASSERT_EQ(reopen_with(bytes.substr(0, cut)), (StringMap{{"a", "before"}})) << cut;
    ASSERT_TRUE(replay.recovered);
    ASSERT_EQ(read_file(log_path).size(), whole);
  }
  EXPECT_EQ(reopen_with(bytes), (StringMap{{"b", "in the batch"}}));
  EXPECT_FALSE(replay.recovered);
}

TEST_F(RecordLogTest, ADamagedLengthLosesNothingAndRevivesNothing) {
  std::vector<size_t> starts;
  for (const char* id : {"a", "b", "c"}) {
    starts.push_back(log_size());
    insert(record(id, "text"));
    starts.push_back(log_size());
    remove(id == "b"s ? "nobody" : id);
  }
  const std::string bytes = read_file(log_path);
  Strings damaged;
  for (const size_t start : starts) {
    for (int bit = 0; bit < 32; ++bit) damaged.push_back(flipped(bytes, start + 1 + bit / 8, bit % 8));
  }
  // A length that leads past a deletion, exactly to the entry after it.
  const auto past_deletion = static_cast<uint32_t>(starts[2] - starts[0] - kEntryHeaderSize);
  damaged.push_back(std::string(bytes).replace(starts[0] + 1, 4, reinterpret_cast<const char*>(&past_deletion), 4));

  for (const std::string& each : damaged) {
    ASSERT_EQ(reopen_with(each), (StringMap{{"b", "text"}}));
    ASSERT_TRUE(replay.recovered);
    insert(record("d", "later"));
    ASSERT_EQ(reopen(), (StringMap{{"b", "text"}, {"d", "later"}}));
  }
}

TEST_F(RecordLogTest, ADamagedPayloadCostsOnlyItsOwnEntry) {
  for (const char* id : {"a", "b", "c"}) insert(record(id, id + "-text"s));
  const std::string bytes = read_file(log_path);

  EXPECT_EQ(reopen_with(flipped(bytes, bytes.find("b-text"))), (StringMap{{"a", "a-text"}, {"c", "c-text"}}));
  EXPECT_TRUE(replay.recovered);
}

TEST_F(RecordLogTest, NoDamageToTheSnapshotChangesTheRecords) {
  const StringMap expected = write_rewritten_history();
  const std::string snapshot = read_file(snapshot_path);
  for (size_t position = 0; position < snapshot.size(); ++position) {
    for (const std::string& damaged : {flipped(snapshot, position), snapshot.substr(0, position)}) {
      put_file(snapshot_path, damaged);
      ASSERT_EQ(reopen(), expected) << position;
    }
  }
}

TEST_F(RecordLogTest, TheSnapshotMakesUpForDamageToTheRewrittenLog) {
  for (const bool sealed : {false, true}) {
    if (sealed) sealer = Sealer(scratch.path(), "secret");
    rewrite(record("a", "first"), record("b", "second"));
    const std::string bytes = read_file(log_path);
    for (size_t position = kLogHeader.size(); position < bytes.size(); ++position) {
      ASSERT_EQ(reopen_with(flipped(bytes, position, 1)), (StringMap{{"a", "first"}, {"b", "second"}})) << position;
      remove("a");
      ASSERT_EQ(reopen(), (StringMap{{"b", "second"}})) << position;
    }
  }
}

TEST_F(RecordLogTest, ARejectedSnapshotGivesNoRecordNowOrLater) {
  write_rewritten_history();
  const std::string bytes = read_file(log_path);
  const std::string snapshot = read_file(snapshot_path);

  EXPECT_EQ(reopen_with(kLogHeader), StringMap{});
  EXPECT_TRUE(replay.recovered);
  EXPECT_FALSE(path_exists(snapshot_path));

  put_file(snapshot_path, flipped(snapshot, snapshot.rfind('}')));
  EXPECT_EQ(reopen_with(flipped(bytes, bytes.find("second"))), (StringMap{{"c", "third"}}));
  EXPECT_FALSE(path_exists(snapshot_path));
}

TEST_F(RecordLogTest, ABatchIsOneWriteAndAFailedOneLeavesNothing) {
  const Record small = record("small", "");
  const Record large = record("large", std::string(5000, 'x'));
  disk.fail_call(0, FaultyDisk::Fault::ShortWrite);
  EXPECT_THROW(log->append({.inserted = {&small, &large}}), Error);
  EXPECT_EQ(read_file(log_path), kLogHeader);

  const uint64_t calls = disk.calls();
  log->append({.inserted = {&large}, .updated = {&small}, .removed = {"large"}});
  EXPECT_EQ(disk.calls(), calls + 1);
  EXPECT_EQ(reopen(), (StringMap{{"small", ""}}));
}

TEST_F(RecordLogTest, ARewriteHappensWholeOrNotAtAllWhicheverCallFails) {
  for (bool fault_was_met = true; const auto fault : {FaultyDisk::Fault::InputOutput, FaultyDisk::Fault::ShortWrite}) {
    for (uint64_t call = 0; call == 0 || fault_was_met; ++call) {
      StringMap expected = write_rewritten_history();
      disk.fail_call(call, fault);
      if (ignore_error("either outcome is checked", [&] { rewrite(record("x", "new"), record("y", "new")); })) {
        expected = {{"x", "new"}, {"y", "new"}};
      }
      fault_was_met = disk.has_failed();
      disk.heal();

      insert(record("z", "later"));
      expected["z"] = "later";
      ASSERT_EQ(reopen(), expected) << call;
      ASSERT_FALSE(replay.recovered) << call;
    }
  }
}

// Keeps what a kill before each rename or removal would leave in the directory.
class KillPoints : public FaultyDisk {
 public:
  explicit KillPoints(Path directory) : directory_(std::move(directory)) {}

  int rename(const char* from, const char* to) override {
    states.push_back(files_in(directory_));
    return FaultyDisk::rename(from, to);
  }
  int unlink(const char* path) override {
    states.push_back(files_in(directory_));
    return FaultyDisk::unlink(path);
  }

  std::vector<StringMap> states;

 private:
  Path directory_;
};

TEST_F(RecordLogTest, AKillDuringARewriteLeavesTheOldRecordsOrTheNew) {
  const StringMap old_records = write_rewritten_history();
  KillPoints kills(scratch.path());
  log->rewrite({});

  std::set<StringMap> outcomes;
  for (const StringMap& state : std::exchange(kills.states, {})) {
    for (const auto& name : list_directory(scratch.path())) std::filesystem::remove(scratch / name);
    for (const auto& [name, bytes] : state) put_file(scratch / name, bytes);
    outcomes.insert(reopen());
    EXPECT_FALSE(replay.recovered);
  }
  EXPECT_THAT(outcomes, ElementsAre(StringMap{}, old_records));
}

TEST_F(RecordLogTest, AFailedCloseLeavesTheLogOpen) {
  for (const uint64_t call : {0, 2}) {  // Forcing the log, and forcing the directory.
    disk.fail_call(call);
    EXPECT_THROW(log->close(), Error);
    EXPECT_TRUE(log->is_open());
  }
  log->close();
  log->close();
  EXPECT_EQ(error_of([&] { remove("a"); }), "Cognitive store is closed");
  EXPECT_EQ(error_of([&] { log->rewrite({}); }), "Cognitive store is closed");
}

TEST_F(RecordLogTest, APasswordSealsNewRecordsAndKeepsPlainOnesReadable) {
  insert(record("plain", "written before"));
  sealer = Sealer(scratch.path(), "secret");
  insert(record("a", "hidden one"));
  update(record("a", "hidden two"));
  EXPECT_EQ(reopen(), (StringMap{{"plain", "written before"}, {"a", "hidden two"}}));
  EXPECT_THAT(read_file(log_path), Not(HasSubstr("hidden")));

  rewrite(record("a", "hidden two"), record("b", "hidden three"));
  EXPECT_THAT(files_in(scratch.path()), ::testing::Each(Pair(_, Not(HasSubstr("hidden")))));
  EXPECT_TRUE(read_file(snapshot_path).starts_with("CSN1\3"));
}

TEST_F(RecordLogTest, SealedRecordsWithoutTheirKeyStopTheOpen) {
  sealer = Sealer(scratch.path(), "secret");
  insert(record("a", "hidden"));
  remove_file(scratch / "brain.key");
  const StringMap before = files_in(scratch.path());

  EXPECT_THAT(error_of([&] { Sealer(scratch.path(), "secret"); }), HasSubstr("brain.key is missing"));
  sealer = Sealer();
  EXPECT_THAT(error_of([&] { reopen(); }), HasSubstr("brain.key is missing"));
  sealer = Sealer(ScratchDirectory().path(), "secret");
  EXPECT_THAT(error_of([&] { reopen(); }), HasSubstr("Decryption failed"));
  EXPECT_EQ(files_in(scratch.path()), before);
}

// Enough records for the replay to parse on several threads, with every kind of entry and some damage among them.
TEST_F(RecordLogTest, ALargeLogGivesTheLastWordOnEveryId) {
  StringMap expected;
  const auto put = [&](const std::string& id, const std::string& content) {
    update(record(id, content));
    expected[id] = content;
  };
  for (int id = 0; id < 20'000; ++id) put(std::to_string(id), "first " + std::to_string(id));
  for (int id = 0; id < 20'000; id += 3) put(std::to_string(id), "second " + std::to_string(id));
  for (int id = 0; id < 20'000; id += 5) {
    remove(std::to_string(id));
    expected.erase(std::to_string(id));
  }
  for (int id = 0; id < 20'000; id += 10) put(std::to_string(id), "back " + std::to_string(id));
  sealer = Sealer(scratch.path(), "secret");
  for (int id = 1; id < 20'000; id += 7) put(std::to_string(id), "sealed " + std::to_string(id));

  std::string bytes = read_file(log_path);
  append_log_frame(bytes, LogOp::Update, R"({"id":"4","content":1})");  // Fails to parse: the older entry stands in.
  EXPECT_EQ(reopen_with(bytes), expected);
  EXPECT_TRUE(replay.recovered);
}

TEST_F(RecordLogTest, OnlyALargeLogThatIsThreeQuartersOutdatedIsMostlyDead) {
  const std::string mebibyte(size_t{1} << 20, 'x');
  for (int version = 0; version < 63; ++version) update(record("hub", mebibyte));
  reopen();
  EXPECT_FALSE(replay.mostly_dead);

  for (int id = 0; id < 18; ++id) insert(record(std::to_string(id), mebibyte));
  reopen();
  EXPECT_TRUE(replay.mostly_dead);  // 19 of 81 are live.

  for (int id = 18; id < 20; ++id) insert(record(std::to_string(id), mebibyte));
  reopen();
  EXPECT_FALSE(replay.mostly_dead);  // 21 of 83.
}

}  // namespace
}  // namespace vesk
