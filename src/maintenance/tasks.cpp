#include "maintenance/tasks.h"

#include <fmt/core.h>

#include "base/text.h"
#include "base/time.h"
#include "maintenance/selection.h"
#include "record/conventions.h"
#include "record/salience.h"

namespace vesk {
namespace {

std::vector<const Record*> active_tasks(const RecordTable& table, std::string_view task_tag) {
  std::vector<const Record*> tasks = table.records_at(slots_tagged(table, task_tag));
  std::erase_if(tasks, [](const Record* task) { return task->metadata_value(keys::kStatus) != "active"; });
  return tasks;
}

std::string_view due_text(const Record& task) { return task.metadata_value(keys::kDueDate).value_or(""); }

struct Reminder {
  bool is_due;
  float score;
  std::string text;
};

Reminder remind_of(const Record& task, int64_t due_day, int64_t today) {
  constexpr float kOverdueBonus = 0.25f;
  const std::string_view description = task.metadata_value("description").value_or(task.content);
  if (due_day > today) return {false, task.salience, fmt::format("Due tomorrow: {}", description)};
  if (due_day == today) return {true, task.salience, fmt::format("Due today: {}", description)};
  const std::string midnight = format_utc_seconds(due_day * kSecondsPerDay);
  return {true, task.salience + kOverdueBonus,
          fmt::format("Overdue: {} (was due {})", description, midnight.substr(0, midnight.find('T')))};
}

ReflectionFinding blocker_finding(const Record& task, int64_t days_overdue) {
  constexpr size_t kTitleChars = 56;
  constexpr int64_t kLongOverdueDays = 3;
  return {
      .kind = "repeated_blocker",
      .namespace_name = task.namespace_name,
      .title = fmt::format("Overdue task remains active: {}", truncate_with_ellipsis(task.content, kTitleChars)),
      .detail = fmt::format("Task is overdue by {} day(s), salience {:.2f}, strength {:.2f}.", days_overdue,
                            task.salience, task.strength),
      .related_ids = {task.id},
      .score = static_cast<float>(days_overdue) + task.salience + std::max(0.0f, 1.0f - task.strength),
      .severity = severity_word(days_overdue >= kLongOverdueDays || task.salience >= kHighSalience, days_overdue > 0)};
}

}  // namespace

Strings task_reminders(const RecordTable& table, std::string_view task_tag, int64_t today) {
  std::vector<Reminder> reminders;
  for (const Record* task : active_tasks(table, task_tag)) {
    const auto due_day = parse_calendar_day(due_text(*task));
    if (due_day && *due_day <= today + 1) reminders.push_back(remind_of(*task, *due_day, today));
  }
  sort_descending(reminders, [](const Reminder& reminder) { return std::pair(reminder.is_due, reminder.score); });

  Strings texts;
  for (Reminder& reminder : reminders) texts.push_back(std::move(reminder.text));
  return texts;
}

std::vector<ReflectionFinding> overdue_task_findings(const RecordTable& table, std::string_view task_tag,
                                                     int64_t today) {
  std::vector<ReflectionFinding> findings;
  for (const Record* task : active_tasks(table, task_tag)) {
    const auto due = parse_rfc3339(due_text(*task));
    if (!due || due->written_day > today) continue;
    const auto utc_day = std::chrono::floor<std::chrono::days>(std::chrono::seconds(due->unix_seconds));
    findings.push_back(blocker_finding(*task, std::max<int64_t>(today - utc_day.count(), 0)));
  }
  return findings;
}

}  // namespace vesk
