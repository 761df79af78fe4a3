#include "base/file.h"

#include <gmock/gmock.h>

#include "support/errors.h"
#include "support/faulty_disk.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

using namespace testing;

TEST(File, ATornAppendNeverStaysInFrontOfALaterOne) {
  const ScratchDirectory scratch;
  FaultyDisk disk;
  File file(scratch / "log", File::Mode::Append);
  file.append("one");

  disk.fail_from_now_on(FaultyDisk::Fault::ShortWrite);  // The cut back fails as well.
  EXPECT_EQ(error_of([&] { file.append("torn"); }), "No space left on device (os error 28)");
  disk.heal();
  file.append("two");

  EXPECT_EQ(read_file(scratch / "log"), "onetwo");
}

TEST(File, AReplacementHappensWholeOrLeavesNoTrace) {
  const ScratchDirectory scratch;
  FaultyDisk disk;
  for (uint64_t call = 0;; ++call) {
    replace_file(scratch / "state", "old");
    disk.fail_call(call, FaultyDisk::Fault::ShortWrite);
    const bool replaced = ignore_error("either outcome is checked", [&] { replace_file(scratch / "state", "new"); });
    const bool fault_was_met = disk.has_failed();
    disk.heal();

    EXPECT_EQ(read_file(scratch / "state"), replaced ? "new" : "old") << call;
    EXPECT_THAT(list_directory(scratch.path()), ::testing::ElementsAre("state"));
    if (!fault_was_met) break;
  }
}

TEST(File, APathWithANulNamesNoFile) {
  const ScratchDirectory scratch;
  replace_file(scratch / "a", "secret");
  const Path with_nul = scratch / std::string_view("a\0b", 3);
  EXPECT_FALSE(path_exists(with_nul));
  EXPECT_THROW(read_file(with_nul), Error);
}

}  // namespace
}  // namespace vesk
