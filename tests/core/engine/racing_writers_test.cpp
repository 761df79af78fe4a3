#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

#include "base/error.h"
#include "engine/identity.h"
#include "engine/lifecycle.h"
#include "engine/projects.h"
#include "engine/records.h"
#include "engine/research.h"
#include "support/scratch_directory.h"

namespace vesk::testing {
namespace {

constexpr int kThreads = 6;
constexpr int kRounds = 25;

class RacingWriters : public ::testing::Test {
 protected:
  // Runs the action on all threads at once, each with its own number.
  static void race(const std::function<void(int)>& action) {
    std::latch start(kThreads);
    std::vector<std::jthread> threads;
    for (int number = 0; number < kThreads; ++number) {
      threads.emplace_back([&, number] {
        start.arrive_and_wait();
        action(number);
      });
    }
  }

  size_t count_tagged(std::string_view tag) const { return engine->records.read()->labels().with_tag(tag).size(); }

  ScratchDirectory directory;
  std::unique_ptr<EngineState> engine = open_engine(directory.path().string());
};

TEST_F(RacingWriters, ShareOnePersonaAndOneProfileAndLoseNoFact) {
  for (int round = 0; round < kRounds; ++round) {
    race([&](int number) { store_user_profile(*engine, {{std::to_string(number), "known"}}); });
    race([&](int /*number*/) { set_persona(*engine, {}); });

    ASSERT_EQ(count_tagged("user-profile"), 1u);
    ASSERT_EQ(count_tagged("agent-persona"), 1u);
    const StringMap facts = *get_user_profile(*engine);
    for (int number = 0; number < kThreads; ++number) ASSERT_TRUE(facts.contains(std::to_string(number)));

    delete_record(*engine, store_user_profile(*engine, {}));
    delete_record(*engine, set_persona(*engine, {}));
  }
}

TEST_F(RacingWriters, GiveAProjectOneAnchorAndReportEveryAcceptedFinding) {
  for (size_t round = 1; round <= kRounds; ++round) {
    const std::string project = start_research(*engine, "sun", {}).id;
    std::string report;
    std::atomic<int> accepted = 0;
    race([&](int number) {
      if (number == 0) report = complete_research(*engine, project, {});
      if (number % 2 == 1) store_project_note(*engine, project, "a note", {});
      accepted += ignore_error("too late", [&] { add_research_finding(*engine, project, "query", "result"); });
    });

    ASSERT_EQ(count_tagged("research-project"), round);
    ASSERT_EQ(get_record(*engine, report)->metadata_text("finding_count"), std::to_string(accepted));
    ASSERT_EQ(find_project_anchor(*engine->records.read(), project)->metadata_text("project_status"), "completed");
  }
}

}  // namespace
}  // namespace vesk::testing
