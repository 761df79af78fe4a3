#include "storage/audit_log.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "support/fake_clock.h"
#include "support/faulty_disk.h"
#include "support/raw_files.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

using namespace testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AuditLogTest : public ::testing::Test {
 protected:
  static std::string line(std::string_view action) {
    return R"({"timestamp":1700000000000,"time_iso":"2023-11-14T22:13:20Z","action":)" + std::string(action) +
           R"(,"session_id":"session_1700000000000"})" + "\n";
  }
  static std::string correction(const std::string& id) {
    return R"({"correction":{"target_kind":"belief","target_id":")" + id + R"(","operation":"retract","reason":"r"}})";
  }

  void open(bool with_previews = true) { log.emplace(scratch.path(), with_previews); }
  void correct(std::string_view id) { log->log_correction("belief", id, "retract", "r"); }
  Strings corrected() const {
    Strings ids;
    for (const CorrectionEntry& entry : log->corrections()) ids.push_back(entry.target_id);
    return ids;
  }

  ScratchDirectory scratch;
  const Path path = scratch / "brain.audit";
  FakeClock clock;
  FaultyDisk disk;
  std::optional<AuditLogger> log;
};

TEST_F(AuditLogTest, WritesOneLineForEachAction) {
  const std::string fifty = join(Strings(50, "é"), "");
  open();
  log->log_store("id1", fifty + "more");
  log->log_retrieve("a \"query\"\n", 0);
  correct("b1");
  EXPECT_THAT(log->corrections(), ElementsAre(CorrectionEntry{1700000000000, "2023-11-14T22:13:20Z", "belief", "b1",
                                                              "retract", "r", "session_1700000000000"}));
  log.reset();

  EXPECT_EQ(read_file(path), line(R"({"store":{"id":"id1","text_preview":")" + fifty + R"("}})") +
                                 line(R"({"retrieve":{"query_preview":"a \"query\"\n","results_count":0}})") +
                                 line(correction("b1")) + line(R"("close")"));
}

TEST_F(AuditLogTest, ShowsNoPreviewOfACredentialOrUnderAPassword) {
  for (const auto& [with_previews, text] : {std::pair{true, "my password: hunter2hunter2"}, {false, "hunter2"}}) {
    open(with_previews);
    log->log_store("id", text);
    log->log_retrieve(text, 1);
  }
  EXPECT_THAT(read_file(path), HasSubstr(R"("text_preview":"")"));
  EXPECT_THAT(read_file(path), ::testing::Not(HasSubstr("hunter2")));
}

TEST_F(AuditLogTest, ABadLineCostsOnlyItself) {
  put_file(path, line(correction("first")) + line(correction("\xff")) + line(R"("correction")") +
                     line(R"({"store":{"id":"correction","text_preview":""}})") + R"([1,"t",)" + correction("array") +
                     ",null,\"s\"]\r\n" + line(correction("torn")).substr(0, 90));
  open();
  correct("later");
  EXPECT_THAT(corrected(), ElementsAre("first", "array", "later"));
}

TEST_F(AuditLogTest, FollowsTheFileAsItGrowsOrIsReplaced) {
  open();
  correct("a");
  EXPECT_THAT(corrected(), ElementsAre("a"));
  correct("b");
  EXPECT_THAT(corrected(), ElementsAre("a", "b"));
  put_file(path, line(correction("x")) + line(correction("y")) + line(correction("z")));
  EXPECT_THAT(corrected(), ElementsAre("x", "y", "z"));
}

TEST_F(AuditLogTest, RotatesPastTenMebibytesAndNeverOntoAnOlderFile) {
  put_file(scratch / "brain.audit.1700000000000", "older");
  put_file(path, std::string((10 << 20) - line(correction("a")).size() - 1, ' ') + "\n");
  open();
  correct("a");
  EXPECT_THAT(corrected(), ElementsAre("a"));

  disk.fail_call(1);  // The rename. The next entry tries again.
  correct("b");
  correct("c");
  EXPECT_THAT(corrected(), IsEmpty());
  correct("d");
  EXPECT_THAT(corrected(), ElementsAre("d"));
  EXPECT_EQ(read_file(scratch / "brain.audit.1700000000000"), "older");
  EXPECT_TRUE(
      read_file(scratch / "brain.audit.1700000000001").ends_with(line(correction("b")) + line(correction("c"))));
}

TEST_F(AuditLogTest, NoFailureReachesTheCaller) {
  open();
  disk.fail_call(0, FaultyDisk::Fault::ShortWrite);
  correct("lost");
  correct("kept");
  EXPECT_THAT(corrected(), ElementsAre("kept"));

  log.reset();
  disk.fail_call(0);
  open();
  correct("never written");
  EXPECT_THAT(corrected(), IsEmpty());
}

}  // namespace
}  // namespace vesk
