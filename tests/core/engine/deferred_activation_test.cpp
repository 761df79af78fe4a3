#include <gtest/gtest.h>

#include <thread>

#include "base/time.h"
#include "engine/lifecycle.h"
#include "engine/recall.h"
#include "engine/records.h"
#include "engine/store.h"
#include "support/held_read.h"
#include "support/scratch_directory.h"

namespace vesk::testing {
namespace {

// A recall whose activation cannot take the write lock at once, because another thread reads the records, leaves it
// waiting; these tests show who applies it, and who sees it.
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

  // Recalls on this thread while the other thread holds the read lock.
  void recall_beside(const HeldRead<RecordTable>& reader) {
    const size_t hits = recall_structured(*engine, "lighthouse fog", 5, {}, {}, {}, {}).size();
    recalled_at = now_seconds();
    ASSERT_EQ(hits, 1u);
    ASSERT_EQ(engine->records.waiting(), 1u);
    ASSERT_FALSE(reader.released());
  }

  ScratchDirectory directory;
  std::unique_ptr<EngineState> engine = open_engine(directory.path().string());
  std::string recalled;
  double recalled_at = 0;
};

TEST_F(DeferredActivation, TheRecallingThreadsNextCallSeesItWhileOthersStillRead) {
  HeldRead reader(engine->records);
  recall_beside(reader);
  EXPECT_EQ(activations_seen_by_another_thread(), 0u);
  EXPECT_FALSE(reader.released());

  const std::jthread releaser = reader.release_later();
  EXPECT_EQ(get_record(*engine, recalled)->activation_count, 1u);
  EXPECT_TRUE(reader.released());
  EXPECT_EQ(engine->records.waiting(), 0u);
}

TEST_F(DeferredActivation, TheLastReaderToLetGoAppliesItDatedAtTheRecall) {
  HeldRead reader(engine->records);
  recall_beside(reader);
  reader.release();
  reader.join();
  EXPECT_EQ(engine->records.waiting(), 0u);

  const std::optional<Record> record = get_record(*engine, recalled);
  EXPECT_EQ(record->activation_count, 1u);
  EXPECT_LE(record->last_activated, recalled_at);
}

TEST_F(DeferredActivation, AnyWriterAppliesItBeforeItsOwnChange) {
  HeldRead reader(engine->records);
  recall_beside(reader);
  const std::jthread releaser = reader.release_later();
  std::jthread([&] { store_with_channel(*engine, {.content = "an unrelated note", .deduplicate = false}); }).join();
  EXPECT_EQ(engine->records.waiting(), 0u);
  EXPECT_EQ(activations_seen_by_another_thread(), 1u);
}

}  // namespace
}  // namespace vesk::testing
