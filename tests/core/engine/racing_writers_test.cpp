#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <random>
#include <thread>

#include "base/error.h"
#include "engine/beliefs.h"
#include "engine/causal.h"
#include "engine/concepts.h"
#include "engine/cycle.h"
#include "engine/explain.h"
#include "engine/feedback.h"
#include "engine/identity.h"
#include "engine/lifecycle.h"
#include "engine/namespace_digest.h"
#include "engine/phases.h"
#include "engine/policies.h"
#include "engine/projects.h"
#include "engine/recall.h"
#include "engine/recall_core.h"
#include "engine/records.h"
#include "engine/relations.h"
#include "engine/research.h"
#include "engine/review.h"
#include "engine/scoped_recall.h"
#include "engine/store.h"
#include "project/views.h"
#include "relation/entity_graph.h"
#include "relation/family.h"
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

// Every kind of caller at once, one of them closing the engine halfway. The threads pick their calls at random from the
// table below, so a new kind of caller needs one row and nothing else. Run it at length with --gtest_repeat.
class EveryCallerAtOnce : public RacingWriters {
 protected:
  using Random = std::mt19937;
  using Call = std::function<void(EngineState&, Random&)>;

  static constexpr int kCallsPerThread = 40;
  static constexpr int kTopics = 4;

  EveryCallerAtOnce() {
    for (int number = 0; number < 3 * kTopics; ++number) store_with_channel(*engine, request_about(number));
    project = start_research(*engine, "tides", {}).id;
    store_project_note(*engine, project, "the tide tables of the bay", {});
    rebuild_layers(*engine);
    plant_corrigible_entries();
  }

  // Texts on a few topics, so that the belief phase finds claims among them.
  static StoreRequest request_about(int number) {
    const int topic = number % kTopics;
    return {.content = fmt::format("the deploy of service {} failed after config change {}", topic, number),
            .tags = Strings{fmt::format("topic-{}", topic)},
            .metadata = StringMap{{"entity_id", fmt::format("service-{}", topic)}},
            .deduplicate = false};
  }

  // The layers' part of a cycle: beliefs, then concepts beside causal patterns, then policy hints.
  static void rebuild_layers(EngineState& engine) {
    const std::lock_guard turn(engine.cycle_mutex);
    const RecordSnapshot snapshot(*engine.records.read());
    ClusterMemo memo;
    run_belief_phase(engine, snapshot, memo);
    {
      const std::jthread concepts([&] { run_concept_phase(engine, snapshot); });
      run_causal_phase(engine, snapshot);
    }
    run_policy_phase(engine, snapshot);
  }

  // So that the corrections find something to correct before the first rebuild replaces the layers.
  void plant_corrigible_entries() {
    for (int number = 0; number < 4; ++number) {
      const std::string id = fmt::format("planted-{}", number);
      engine->beliefs.write()->beliefs[id] = {.id = id, .state = BeliefState::Singleton, .confidence = 0.8f};
      engine->causal.write()->patterns[id] = {.id = id, .key = id, .namespace_name = "default"};
      engine->policies.write()->hints[id] = {.id = id, .key = id, .namespace_name = "default"};
    }
  }

  // The id of some entry of the map as it is now, or one that names nothing.
  template <class Layer, class Map>
  static std::string some_id(const Guarded<Layer>& layer, Map Layer::*entries, Random& random) {
    const auto read = layer.read();
    const Map& map = *read.*entries;
    if (map.empty()) return "none";
    return std::next(map.begin(), static_cast<long>(random() % map.size()))->first;
  }

  static std::string some_record(const EngineState& engine, Random& random) {
    const auto table = engine.records.read();
    const auto slots = table->slots();
    if (slots.empty()) return "none";
    return table->at(slots[random() % slots.size()]).id;
  }

  // Other threads may delete whatever an id names, so a lookup may rightly find nothing.
  template <class Action>
  static void unless_gone(Action&& action) {
    try {
      action();
    } catch (const Error& error) {
      const std::string_view message = error.what();
      if (!message.ends_with("not found") && !message.ends_with("disappeared")) throw;
    }
  }

  static std::string some_query(Random& random) { return fmt::format("deploy service {}", random() % kTopics); }

  std::string project;

  const std::vector<std::pair<const char*, Call>> calls = {
      {"store", [](EngineState& e, Random& r) { store_with_channel(e, request_about(static_cast<int>(r() % 64))); }},
      {"recall", [](EngineState& e, Random& r) { recall_text(e, some_query(r), {}, {}, {}, "session", {}); }},
      {"recall_structured",
       [](EngineState& e, Random& r) { recall_structured(e, some_query(r), 5, {}, true, {}, {}); }},
      {"recall_entity_context",
       [](EngineState& e, Random& r) {
         unless_gone(
             [&] { recall_entity_context(e, fmt::format("service-{}", r() % kTopics), some_query(r), 5, {}, {}, {}); });
       }},
      {"end_session", [](EngineState& e, Random& /*r*/) { end_session(e, "session"); }},
      {"update", [](EngineState& e, Random& r) { update_record(e, some_record(e, r), {.tags = Strings{"updated"}}); }},
      {"delete", [](EngineState& e, Random& r) { delete_record(e, some_record(e, r)); }},
      {"feedback", [](EngineState& e, Random& r) { give_feedback(e, some_record(e, r), r() % 2 == 0); }},
      {"deprecate_belief",
       [](EngineState& e, Random& r) {
         deprecate_belief_with_reason(e, some_id(e.beliefs, &BeliefEngine::beliefs, r), "raced");
       }},
      {"retract_policy_hint",
       [](EngineState& e, Random& r) { remove_policy_hint(e, some_id(e.policies, &PolicyEngine::hints, r), "raced"); }},
      {"invalidate_causal_pattern",
       [](EngineState& e, Random& r) {
         invalidate_pattern(e, some_id(e.causal, &CausalEngine::patterns, r), "raced");
       }},
      {"entity_digest",
       [](EngineState& e, Random& r) {
         const auto table = e.records.read();
         build_entity_digest(*table, fmt::format("service-{}", r() % kTopics));
       }},
      {"family_graph", [](EngineState& e, Random& /*r*/) { build_family_graph(*e.records.read(), {}); }},
      {"belief_digests",
       [](EngineState& e, Random& /*r*/) {
         get_belief_instability_summary(e);
         contradiction_clusters(e, {}, {});
         get_policy_lifecycle_summary(e, {}, {});
         get_surfaced_concepts(e, {});
       }},
      {"explanations",
       [](EngineState& e, Random& r) {
         explain_recall(e, some_query(r), 5, {}, {}, {});
         explainability_bundle(e, some_record(e, r));
         build_context_capsule(e, "plan the deploy", 200, {});
       }},
      {"review_queues",
       [](EngineState& e, Random& /*r*/) {
         get_contradiction_review_queue(e, {}, {});
         get_correction_review_queue(e, {});
         scan_suggested_corrections(e, {});
         get_memory_health_digest(e, {});
       }},
      {"namespace_digest", [](EngineState& e, Random& /*r*/) { cross_namespace_digest(e, {}, {}, {}, {}, {}, {}); }},
      {"project_digest",
       [this](EngineState& e, Random& /*r*/) {
         view_project<&build_project_digest>(e, project);
         unless_gone([&] { store_project_task(e, project, "read the tide tables", {}, {}); });
       }},
      {"run_maintenance", [](EngineState& e, Random& /*r*/) { run_maintenance(e); }},
      {"rebuild_layers", [](EngineState& e, Random& /*r*/) { rebuild_layers(e); }},
      {"decay", [](EngineState& e, Random& /*r*/) { decay(e); }},
      {"flush", [](EngineState& e, Random& /*r*/) { flush_stores(e); }},
  };
};

TEST_F(EveryCallerAtOnce, NeitherRaceNorDeadlockAndTheLogHoldsWhatMemoryHolds) {
  std::atomic<bool> closing = false;
  std::atomic<int> calls_made = 0;
  race([&](int number) {
    Random random(static_cast<Random::result_type>(number));
    for (int call = 0; call < kCallsPerThread; ++call) {
      if (number == 0 && call == kCallsPerThread / 2) {
        closing = true;
        close_and_persist_indexes(*engine);
      }
      const auto& [name, action] = calls[random() % calls.size()];
      try {
        action(*engine, random);
      } catch (const Error& error) {
        // Only a closed engine refuses a call here. The brain file says so in its own words.
        const std::string_view message = error.what();
        const bool refused_when_closed =
            closing && (message == "Cognitive store is closed" || message == "Storage is closed");
        EXPECT_TRUE(refused_when_closed) << name << ": " << message;
      }
      ++calls_made;
    }
  });
  ASSERT_EQ(calls_made, kThreads * kCallsPerThread);

  // Nothing changed in memory that the log did not get first. The cycle's level fix and promotions are the changes
  // that are meant for memory alone.
  const auto logged_fields = [&] {
    SortedMap<std::pair<std::string, Strings>> by_id;
    const auto table = engine->records.read();
    for (const Record* record : table->records()) by_id[record->id] = {record->content, record->tags};
    return by_id;
  };
  const auto in_memory = logged_fields();
  engine.reset();
  engine = open_engine(directory.path().string());
  const auto reopened = logged_fields();
  EXPECT_EQ(reopened, in_memory);
}

}  // namespace
}  // namespace vesk::testing
