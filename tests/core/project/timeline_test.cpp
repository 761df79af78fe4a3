#include <gtest/gtest.h>

#include "project/views.h"
#include "support/fake_clock.h"
#include "support/scratch_table.h"

namespace vesk::testing {
namespace {

Record project_record(std::string id, Strings tags, StringMap metadata) {
  Record record = make_record(std::move(id), "text", std::move(tags));
  record.metadata = std::move(metadata);
  record.metadata["project_id"] = "p";
  return record;
}

TEST(ProjectTimeline, JudgesAnOpenItemByTheDateAsWritten) {
  const FakeClock clock(std::chrono::seconds(parse_rfc3339("2024-03-10T02:00:00Z")->unix_seconds));
  const struct {
    const char* due_date;
    const char* status;
    uint64_t overdue;
    uint64_t upcoming;
  } cases[] = {
      {"2024-03-09", "open", 1, 0},
      {"2024-03-10", "open", 0, 1},
      {"2024-03-11", "open", 0, 1},
      {"2024-03-12", "open", 0, 0},
      {"2024-03-10", "done", 0, 0},
      {"2024-03-09T23:30:00-05:00", "open", 1, 0},
      {"2024-03-12T00:30:00+05:00", "open", 0, 0},
  };

  ScratchTable table;
  table.insert(project_record("anchor", {"research-project"}, {}));
  for (const auto& [due_date, status, overdue, upcoming] : cases) {
    table->import({project_record("task", {}, {{"due_date", due_date}, {"status", status}})});
    const auto timeline = build_project_timeline(*table, *collect_project_records(*table, "p"));
    EXPECT_EQ(timeline.overdue_entries, overdue) << due_date;
    EXPECT_EQ(timeline.upcoming_entries, upcoming) << due_date;
  }
}

}  // namespace
}  // namespace vesk::testing
