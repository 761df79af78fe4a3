#include <gtest/gtest.h>

#include <latch>
#include <thread>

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
    const auto hits = recall_structured(*engine, "lighthouse fog", 5, {}, {}, {}, {});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(engine->records.waiting(), 1u);
    recalled_once.count_down();
  }

  ScratchDirectory directory;
  std::unique_ptr<EngineState> engine = open_engine(directory.path().string());
  std::string recalled;
};

TEST_F(DeferredActivation, OneThreadSeesItsRecallsActivationWhenItNextReads) {
  recall_beside_a_reader();
  EXPECT_EQ(get_record(*engine, recalled)->activation_count, 1u);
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
