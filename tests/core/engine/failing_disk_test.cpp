#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <set>

#include "base/error.h"
#include "base/text.h"
#include "engine/cycle.h"
#include "engine/lifecycle.h"
#include "engine/phases.h"
#include "engine/records.h"
#include "engine/store.h"
#include "engine/transfer.h"
#include "support/faulty_disk.h"
#include "support/raw_files.h"
#include "support/scratch_directory.h"

namespace vesk::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// What a test knows of a record: its text, its level, its tags and the live records that it links to. Nothing when
// it is gone. A deletion cuts the links to the record in memory alone, so links to the dead do not count.
using Trace = std::optional<std::string>;
using Traces = std::map<std::string, Trace>;

Trace trace_of(const RecordTable& table, std::string_view id) {
  const Record* record = table.find(id);
  if (!record) return std::nullopt;
  std::set<std::string_view> linked;
  for (const Link& link : record->links) {
    if (table.find(link.target())) linked.insert(link.target());
  }
  return fmt::format("{} | {} | {} | {}", record->content, index_of(record->level), join(record->tags, ","),
                     join(Strings(linked.begin(), linked.end()), ","));
}

// Whether a long run was asked for, which tries every call where a short one tries a sample. Nothing in the tests
// changes the environment, so reading it is safe on any thread.
bool at_length() { return std::getenv("VESK_SOAK") != nullptr; }  // NOLINT(concurrency-mt-unsafe)

std::string record_json(std::string_view id, std::string_view content, std::string_view level, float strength) {
  return fmt::format(R"({{"id":"{}","content":"{}","level":"{}","strength":{},"activation_count":0,)"
                     R"("created_at":1700000000,"last_activated":1700000000,"tags":[],"connections":{{}},)"
                     R"("content_type":"text","metadata":{{}}}})",
                     id, content, level, strength);
}

std::string weak_records_json(int count) {
  Strings records;
  for (int n = 0; n < count; ++n)
    records.push_back(record_json(fmt::format("weak{:08}", n), "faint", "Working", 0.01f));
  return "[" + join(records, ",") + "]";
}

// One memory put through a fixed mix of every kind of write. It keeps what each acknowledged call left behind, and
// what stood at the last moment that the memory was forced to the device.
class Scenario {
 public:
  explicit Scenario(Path directory, std::optional<std::string> password = {})
      : directory_(std::move(directory)), password_(std::move(password)) {}

  struct Step {
    std::string name;
    std::function<void(Scenario&)> run;
    // For calls that may leave finished work behind when they fail, as a maintenance cycle does by design.
    bool may_fail_part_way = false;
    bool forces_to_device = false;
  };

  static const std::vector<Step>& steps() {
    static const std::vector<Step> all = {
        {"open", [](Scenario& s) { s.open(); }},
        {"store", [](Scenario& s) { s.store("alpha", "The alpha server restarts nightly"); }},
        {"store", [](Scenario& s) { s.store("bravo", "Bravo prefers green tea at noon"); }},
        {"store", [](Scenario& s) { s.store("charlie", "Charlie ships the quarterly report"); }},
        {"update",
         [](Scenario& s) {
           s.expect(update_record(*s.engine_, s.id("alpha"),
                                  {.content = "The alpha server restarts weekly", .tags = Strings{"ops"}})
                        .has_value());
         }},
        {"connect", [](Scenario& s) { connect_records(*s.engine_, s.id("alpha"), s.id("bravo"), 0.5f, "related"); }},
        {"delete", [](Scenario& s) { s.expect(delete_record(*s.engine_, s.id("bravo"))); }},
        {"import",
         [](Scenario& s) {
           import_json(*s.engine_, "[" + record_json("imported0001", "Imported delta fact", "Decisions", 1.0f) + "," +
                                       record_json("imported0002", "Imported echo fact", "Working", 1.0f) + "]");
         }},
        {"snapshot", [](Scenario& s) { take_snapshot(*s.engine_, "before"); }, false, true},
        {"store", [](Scenario& s) { s.store("foxtrot", "Foxtrot owns the billing service"); }},
        {"delete", [](Scenario& s) { s.expect(delete_record(*s.engine_, s.id("charlie"))); }},
        {"rollback", [](Scenario& s) { rollback(*s.engine_, "before"); }, false, true},
        {"import weak", [](Scenario& s) { import_json(*s.engine_, weak_records_json(101)); }},
        {"decay and compact", [](Scenario& s) { s.expect(std::get<1>(decay(*s.engine_)) == 101); }},
        {"store", [](Scenario& s) { s.store("golf", "Golf lessons moved to Thursday"); }},
        {"flush", [](Scenario& s) { flush_stores(*s.engine_); }, false, true},
        {"maintenance", [](Scenario& s) { run_maintenance(*s.engine_); }, true},
        {"update",
         [](Scenario& s) {
           s.expect(update_record(*s.engine_, "imported0002", {.content = "Echo revised"}).has_value());
         }},
        {"delete", [](Scenario& s) { s.expect(delete_record(*s.engine_, "imported0001")); }},
        {"store", [](Scenario& s) { s.store("hotel", "Hotel bookings need a passport number"); }},
        {"close", [](Scenario& s) { close_and_persist_indexes(*s.engine_); }, false, true},
    };
    return all;
  }

  // Runs one step, and gives what it raised ("" when it succeeded). What the engine holds afterwards becomes the
  // acknowledged state when the step succeeded; a step that failed must have left it as it was.
  std::string run(const Step& step) {
    if (!engine_ && step.name != "open") return "no engine";
    std::string problem;
    try {
      step.run(*this);
    } catch (const Error& error) {
      problem = error.what();
    }
    if (!engine_) return problem;
    const Traces now = observed();
    if (!problem.empty() && !step.may_fail_part_way) {
      if (now != acknowledged_) problem += " -- and the records changed all the same";
      return problem;
    }
    acknowledged_ = now;
    if (!problem.empty()) return problem;

    if (step.name == "snapshot") at_snapshot_ = acknowledged_;
    if (step.name == "rollback" && acknowledged_ != rolled_back()) return "the rollback restored other records";
    if (step.forces_to_device) since_last_flush_.clear();
    since_last_flush_.push_back(acknowledged_);
    return "";
  }

  // What the engine holds of every record that it holds now or that the scenario saw before.
  Traces observed() const {
    Traces seen;
    const auto table = engine_->records.read();
    for (const auto& [id, trace] : acknowledged_) seen[id] = trace_of(*table, id);
    for (const Record* record : table->records()) seen[record->id] = trace_of(*table, record->id);
    return seen;
  }

  const Traces& acknowledged() const { return acknowledged_; }
  // Every state that the scenario acknowledged since it last forced the memory to the device, that one first.
  const std::vector<Traces>& since_last_flush() const { return since_last_flush_; }
  std::unique_ptr<EngineState>& engine() { return engine_; }
  std::unique_ptr<EngineState> reopened() const { return open_engine(directory_.string(), password_); }

 private:
  void open() {
    try {
      engine_ = open_engine(directory_.string(), password_);
    } catch (const Error&) {
      // A second open must mend whatever the failed one left behind.
      engine_ = open_engine(directory_.string(), password_);
    }
  }

  void store(const std::string& name, std::string content) {
    ids_[name] = store_with_channel(*engine_, {.content = std::move(content), .deduplicate = false}).id;
  }

  std::string id(const std::string& name) const { return ids_.contains(name) ? ids_.at(name) : "never stored"; }

  static void expect(bool done) {
    if (!done) fail("the call did not do what it should");
  }

  Traces rolled_back() const {
    Traces restored;
    for (const auto& [id, trace] : acknowledged_) restored[id] = std::nullopt;
    for (const auto& [id, trace] : at_snapshot_) restored[id] = trace;
    return restored;
  }

  Path directory_;
  std::optional<std::string> password_;
  std::unique_ptr<EngineState> engine_;
  std::map<std::string, std::string> ids_;
  Traces acknowledged_;
  Traces at_snapshot_;
  std::vector<Traces> since_last_flush_{{}};
};

Traces traces_in(const EngineState& engine, const Traces& wanted) {
  Traces seen;
  const auto table = engine.records.read();
  for (const auto& [id, trace] : wanted) seen[id] = trace_of(*table, id);
  return seen;
}

bool records_were_recovered(const EngineState& engine) {
  for (const StartupValidationEvent& event : engine.startup_report.events) {
    if (event.surface == "records") return event.recovered;
  }
  return true;
}

// The calls to try: all of them at length, and otherwise every one of the first few and a fixed sample of the rest.
std::vector<uint64_t> calls_to_fail(uint64_t total) {
  std::vector<uint64_t> calls;
  constexpr uint64_t kEveryCallUpTo = 12;
  constexpr uint64_t kStride = 11;
  for (uint64_t call = 0; call < total; ++call) {
    if (at_length() || call < kEveryCallUpTo || call % kStride == 5 || call + 1 == total) calls.push_back(call);
  }
  return calls;
}

uint64_t calls_of_a_whole_run(const std::optional<std::string>& password = std::nullopt) {
  ScratchDirectory scratch;
  FaultyDisk disk;
  Scenario scenario(scratch / "memory", password);
  for (const Scenario::Step& step : Scenario::steps()) EXPECT_EQ(scenario.run(step), "") << step.name;
  return disk.calls();
}

TEST(FailingDisk, EveryCallSucceedsOrRaisesAndTheFilesHoldExactlyWhatWasAcknowledged) {
  const uint64_t total = calls_of_a_whole_run();
  ASSERT_GT(total, 50u);
  for (const auto fault : {FaultyDisk::Fault::NoSpace, FaultyDisk::Fault::InputOutput, FaultyDisk::Fault::ShortWrite}) {
    for (const uint64_t call : calls_to_fail(total)) {
      SCOPED_TRACE(fmt::format("fault {} at call {} of {}", static_cast<int>(fault), call, total));
      ScratchDirectory scratch;
      Scenario scenario(scratch / "memory");
      FaultyDisk disk;
      disk.fail_call(call, fault);
      for (const Scenario::Step& step : Scenario::steps()) {
        const std::string problem = scenario.run(step);
        ASSERT_THAT(problem, Not(HasSubstr(" -- "))) << step.name;
        if (step.name == "close" && !problem.empty()) {
          ASSERT_NO_THROW(close_and_persist_indexes(*scenario.engine()));
        }
      }
      ASSERT_TRUE(disk.has_failed());
      disk.heal();

      const std::unique_ptr<EngineState> reopened = scenario.reopened();
      ASSERT_EQ(traces_in(*reopened, scenario.acknowledged()), scenario.acknowledged());
      ASSERT_FALSE(records_were_recovered(*reopened));
    }
  }
}

// A disk that keeps, for each file, only what was last forced to the device, and loses the rest when the power goes.
class VolatileDisk : public FaultyDisk {
 public:
  explicit VolatileDisk(Path root) : root_(std::move(root)) {}

  int fsync(int descriptor) override {
    const int result = FaultyDisk::fsync(descriptor);
    struct stat status {};
    if (result == 0 && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
      std::string bytes(static_cast<size_t>(status.st_size), '\0');
      bytes.resize(static_cast<size_t>(std::max<ssize_t>(0, ::pread(descriptor, bytes.data(), bytes.size(), 0))));
      forced_[status.st_ino] = std::move(bytes);
    }
    return result;
  }

  // Every file goes back to what it held when it was last forced, and one that never was is left empty. Renames and
  // removals are taken to have reached the device.
  void lose_power() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
      if (!entry.is_regular_file()) continue;
      struct stat status {};
      ASSERT_EQ(::stat(entry.path().c_str(), &status), 0);
      const auto forced = forced_.find(status.st_ino);
      put_file(entry.path(), forced == forced_.end() ? "" : forced->second);
    }
  }

 private:
  Path root_;
  std::map<ino_t, std::string> forced_;
};

void cut_the_power_at_each_call(const std::optional<std::string>& password) {
  const uint64_t total = calls_of_a_whole_run(password);
  for (const uint64_t cut : calls_to_fail(total)) {
    SCOPED_TRACE(fmt::format("power cut at call {} of {}, with a password: {}", cut, total, password.has_value()));
    ScratchDirectory scratch;
    Scenario scenario(scratch / "memory", password);
    {
      VolatileDisk disk(scratch.path());
      disk.fail_from(cut, FaultyDisk::Fault::InputOutput);
      for (const Scenario::Step& step : Scenario::steps()) {
        if (step.name == "close") break;
        scenario.run(step);
      }
      // The engine's last attempt at closing fails, and says so on standard error.
      ::testing::internal::CaptureStderr();
      drop_engine(std::move(scenario.engine()));
      ::testing::internal::GetCapturedStderr();
      disk.heal();
      disk.lose_power();
    }

    const std::unique_ptr<EngineState> reopened = scenario.reopened();
    const Traces found = traces_in(*reopened, scenario.acknowledged());
    for (const auto& [id, trace] : found) {
      std::set<Trace> allowed;
      for (const Traces& state : scenario.since_last_flush()) {
        allowed.insert(state.contains(id) ? state.at(id) : std::nullopt);
      }
      ASSERT_TRUE(allowed.contains(trace)) << id << " is " << trace.value_or("gone");
    }
  }
}

TEST(FailingDisk, APowerCutAtAnyCallKeepsWhatStoodAtTheLastFlush) {
  cut_the_power_at_each_call(std::nullopt);
  // A sealed memory needs its key file as well.
  cut_the_power_at_each_call("open sesame");
}

}  // namespace
}  // namespace vesk::testing
