#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <thread>

#include "base/time.h"
#include "engine/lifecycle.h"
#include "engine/recall.h"
#include "engine/records.h"
#include "engine/store.h"
#include "support/scratch_directory.h"

namespace vesk::testing {
namespace {

// A recall whose activation cannot take the write lock at once, because another thread reads the records, leaves it
// waiting; these tests show who applies it.
class DeferredActivation : public ::testing::Test {
 protected:
  DeferredActivation() {
    recalled = store_with_channel(*engine, {.content = "the lighthouse keeper logs the fog", .deduplicate = false}).id;
  }

  uint64_t activations_seen_by_another_thread() const {
    uint64_t count = 0;
    std::jthread([&] { count = get_record(*engine, recalled)->activation_count; }).join();
    return count;
  }

  // Recalls on this thread while another thread holds the read lock, and returns once that thread has let go.
  void recall_beside_a_reader() {
    std::latch held(1);
    std::latch recalled_once(1);
    const std::jthread reader([&] {
      const auto table = engine->records.read();
      held.count_down();
      recalled_once.wait();
    });
    held.wait();
    const size_t hits = recall_structured(*engine, "lighthouse fog", 5, {}, {}, {}, {}).size();
    const size_t waiting = engine->records.waiting();
    recalled_at = now_seconds();
    recalled_once.count_down();
    ASSERT_EQ(hits, 1u);
    ASSERT_EQ(waiting, 1u);
  }

  ScratchDirectory directory;
  std::unique_ptr<EngineState> engine = open_engine(directory.path().string());
  std::string recalled;
  double recalled_at = 0;
};

TEST_F(DeferredActivation, TheFirstReadAfterTheReadersHaveGoneAppliesItDatedAtTheRecall) {
  recall_beside_a_reader();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::optional<Record> record = get_record(*engine, recalled);
  EXPECT_EQ(record->activation_count, 1u);
  EXPECT_LE(record->last_activated, recalled_at);
  EXPECT_EQ(engine->records.waiting(), 0u);
}

TEST_F(DeferredActivation, AnyWriterAppliesItBeforeItsOwnChange) {
  recall_beside_a_reader();
  std::jthread([&] { store_with_channel(*engine, {.content = "an unrelated note", .deduplicate = false}); }).join();
  EXPECT_EQ(engine->records.waiting(), 0u);
  EXPECT_EQ(activations_seen_by_another_thread(), 1u);
}

}  // namespace
}  // namespace vesk::testing
