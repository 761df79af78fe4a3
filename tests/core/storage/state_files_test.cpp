#include "storage/state_files.h"

#include <gmock/gmock.h>

#include "base/json.h"
#include "storage/persistence_contract.h"
#include "support/errors.h"
#include "support/faulty_disk.h"
#include "support/raw_files.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

using namespace testing;
using ::testing::ElementsAre;
using ::testing::StartsWith;

class StateFilesTest : public ::testing::Test {
 protected:
  static std::string summary(const StartupValidationEvent& event) {
    return fmt::format("{}{}: {}", event.status, event.recovered ? "!" : "", event.detail);
  }

  std::string load(const StateFile& file) const {
    const StartupValidationEvent event = files.load(
        file, [](std::string_view json) { return fmt::format("{} items", from_json<Strings>(json).size()); });
    EXPECT_EQ(event.surface, "list");
    EXPECT_EQ(event.path, "as/given/list.json");
    return summary(event);
  }

  Strings load_manifest() {
    std::vector<StartupValidationEvent> events;
    manifest = load_persistence_manifest(files, events);
    EXPECT_EQ(read_file(manifest_path), to_json(manifest, {.indented = true}));
    Strings summaries;
    for (const auto& event : events) summaries.push_back(summary(event));
    return summaries;
  }

  static constexpr StateFile kStrict{"list", "list.json", "none", "void"};
  static constexpr StateFile kLayer{"list", "list.json", "none", "void", EmptyWhen::NoBytes, false};
  static constexpr StateFile kHistory{"list", "list.json", "none", "void", EmptyWhen::Blank, true, true};

  ScratchDirectory scratch;
  const Path path = scratch / "list.json";
  const Path manifest_path = scratch / "persistence_manifest.json";
  FaultyDisk disk;
  Sealer sealer;
  StateFiles files{scratch.path(), "as/given", sealer};
  PersistenceManifest manifest;
};

TEST_F(StateFilesTest, ReportsEachOutcomeByTheRulesOfTheFile) {
  EXPECT_EQ(load(kStrict), "missing_fallback!: none");
  EXPECT_EQ(load(kLayer), "missing_fallback: none");

  const std::tuple<StateFile, const char*, const char*> cases[] = {
      {kStrict, R"(["a"])", "loaded: 1 items"},
      {kStrict, "", "load_error_fallback!: EOF while parsing a value at line 1 column 0"},
      {kLayer, "", "empty_fallback: void"},
      {kLayer, "  \n", "load_error_fallback!: EOF while parsing a value at line 2 column 0"},
      {kHistory, " \u00a0\n", "empty_fallback!: void"},
      {kHistory, "\xff", "missing_fallback!: none"},
      {kHistory, "[", "load_error_fallback!: EOF while parsing a list at line 1 column 1"}};
  for (const auto& [file, content, outcome] : cases) {
    put_file(path, content);
    EXPECT_EQ(load(file), outcome);
    EXPECT_EQ(read_file(path), content);
  }

  remove_file(path);
  make_directories(path);
  EXPECT_EQ(load(kLayer), "load_error_fallback!: Is a directory (os error 21)");
  EXPECT_EQ(load(kHistory), "missing_fallback!: none");
}

TEST_F(StateFilesTest, APasswordSealsAPlainFileAtItsNextSave) {
  files.save("list.json", R"(["hidden"])");
  sealer = Sealer(scratch.path(), "secret");
  EXPECT_EQ(load(kStrict), "loaded: 1 items");

  files.save("list.json", R"(["hidden"])");
  EXPECT_THAT(read_file(path), ::testing::Not(::testing::HasSubstr("hidden")));
  EXPECT_EQ(load(kStrict), "loaded: 1 items");

  put_file(path, flipped(read_file(path), 20));
  EXPECT_THAT(load(kStrict), StartsWith("load_error_fallback!: Decryption failed"));
}

TEST_F(StateFilesTest, WritesOnlyWhatChangedAndNothingOnceClosed) {
  sealer = Sealer(scratch.path(), "secret");
  files.save("list.json", "one");
  const std::string sealed = read_file(path);
  files.save("list.json", "one");
  EXPECT_EQ(read_file(path), sealed);  // A new write would have drawn a new nonce.
  files.save("list.json", "two");

  files.close();
  EXPECT_EQ(error_of([&] { files.save("list.json", "three"); }), "Cognitive store is closed");
  EXPECT_EQ(files.read("list.json"), "two");
}

TEST_F(StateFilesTest, TheManifestIsCreatedPlainAndBroughtUpToDate) {
  constexpr const char* kCurrent = "loaded: loaded current persistence manifest";
  sealer = Sealer(scratch.path(), "secret");
  EXPECT_THAT(load_manifest(),
              ElementsAre("missing_fallback!: persistence manifest missing; created current manifest", kCurrent));
  EXPECT_THAT(load_manifest(), ElementsAre(kCurrent));

  put_file(manifest_path, R"({"schema_version":1.5})");
  EXPECT_THAT(load_manifest(), ElementsAre(StartsWith("load_error_fallback!"), kCurrent));

  put_file(manifest_path, R"({"schema_version":0,"surfaces":{"extra":3,"belief":1,"concept":2}})");
  EXPECT_THAT(load_manifest(),
              ElementsAre("version_mismatch!: normalized manifest to current versions: schema_version 0 -> 1, "
                          "causal 0 -> 1, concept 2 -> 1, maintenance_trends 0 -> 1, policy 0 -> 1, "
                          "reflection_summaries 0 -> 1"));
  EXPECT_EQ(manifest.surfaces.at("extra"), 3u);
  EXPECT_THAT(load_manifest(), ElementsAre(kCurrent));

  disk.fail_from_now_on();
  std::vector<StartupValidationEvent> events;
  EXPECT_EQ(load_persistence_manifest(files, events).surfaces.size(), 6u);
}

TEST(StartupValidationReport, CountsByStatusAndWarnsOnlyOfRecoveries) {
  std::vector events{records_loaded_event("memory", 3, false)};
  for (const char* status : {"missing_fallback", "empty_fallback", "load_error_fallback", "version_mismatch"}) {
    events.push_back({.status = status});
  }
  EXPECT_THAT(build_startup_validation_report(events), ::testing::FieldsAre(1, 2, 1, 0, false, events));
  EXPECT_EQ(events[0].detail, "loaded 3 records");

  events[0] = records_loaded_event("memory", 3, true);
  EXPECT_TRUE(build_startup_validation_report(events).has_recovery_warnings);
}

}  // namespace
}  // namespace vesk
