#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/fields.h"

namespace vesk {

struct ArchivalRule {
  std::string tag;
  uint32_t max_age_days = 0;
  uint64_t keep_recent = 0;

  static constexpr TypeInfo kInfo = rule_class("ArchivalRule", "Configurable archival rule for a tag category.");
  static constexpr auto fields() {
    return std::tuple{
        field("tag", &ArchivalRule::tag).documented("Tag to match."),
        field("max_age_days", &ArchivalRule::max_age_days).documented("Maximum age in days before deletion."),
        field("keep_recent", &ArchivalRule::keep_recent).documented("Keep at least this many most-recent records.")};
  }
};

struct CompletedArchivalRule {
  std::string tag;
  uint32_t max_age_days = 0;

  static constexpr TypeInfo kInfo =
      rule_class("CompletedArchivalRule", "Completed archival rule — only deletes completed/done items.");
  static constexpr auto fields() {
    return std::tuple{field("tag", &CompletedArchivalRule::tag),
                      field("max_age_days", &CompletedArchivalRule::max_age_days)};
  }
};

// The switches and limits of the maintenance cycle. No value is validated: lists may be empty and tags may repeat.
struct MaintenanceConfig {
  bool decay_enabled = true;
  bool reflect_enabled = true;
  bool insights_enabled = true;
  bool consolidation_enabled = true;
  bool synthesis_enabled = true;  // The search for cross connections.
  bool archival_enabled = true;
  uint64_t level_fix_interval = 10;   // 0 means never.
  uint64_t max_clusters_per_run = 3;  // No phase reads it: consolidation has no cap.
  std::vector<ArchivalRule> archival_rules{
      {.tag = "web-search-cache", .max_age_days = 1, .keep_recent = 0},
      {.tag = "autonomous-outcome", .max_age_days = 7, .keep_recent = 50},
      {.tag = "session-summary", .max_age_days = 14, .keep_recent = 20},
      {.tag = "proactive-session", .max_age_days = 7, .keep_recent = 20},
      {.tag = "action-plan", .max_age_days = 14, .keep_recent = 10},
      {.tag = "session-reflection", .max_age_days = 30, .keep_recent = 50},
      {.tag = "research-finding", .max_age_days = 30, .keep_recent = 100},
      {.tag = "consolidated-meta", .max_age_days = 90, .keep_recent = 200},
      {.tag = "research-project", .max_age_days = 90, .keep_recent = 50},
      {.tag = "feedback-signal", .max_age_days = 14, .keep_recent = 50},
  };
  std::vector<CompletedArchivalRule> completed_archival_rules{
      {.tag = "todo-item", .max_age_days = 30},
      {.tag = "scheduled-task", .max_age_days = 30},
  };
  std::string task_tag = "scheduled-task";

  static constexpr TypeInfo kInfo = settings_class("MaintenanceConfig", "User-configurable maintenance settings.");
  static constexpr auto fields() {
    return std::tuple{
        field("decay_enabled", &MaintenanceConfig::decay_enabled),
        field("reflect_enabled", &MaintenanceConfig::reflect_enabled),
        field("insights_enabled", &MaintenanceConfig::insights_enabled),
        field("consolidation_enabled", &MaintenanceConfig::consolidation_enabled),
        field("synthesis_enabled", &MaintenanceConfig::synthesis_enabled),
        field("archival_enabled", &MaintenanceConfig::archival_enabled),
        field("level_fix_interval", &MaintenanceConfig::level_fix_interval)
            .documented("Run level fix every Nth cycle."),
        field("max_clusters_per_run", &MaintenanceConfig::max_clusters_per_run)
            .documented("Max clusters per consolidation run."),
        field("archival_rules", &MaintenanceConfig::archival_rules).documented("Configurable archival rules."),
        field("completed_archival_rules", &MaintenanceConfig::completed_archival_rules)
            .documented("Completed-item archival rules."),
        field("task_tag", &MaintenanceConfig::task_tag)
            .documented("Tag used for scheduled tasks (default: \"scheduled-task\").")};
  }
};

}  // namespace vesk
