#pragma once

#include "base/containers.h"
#include "base/fields.h"

namespace vesk {

// Which tags mean what to the store and to maintenance. Tags match exactly, and one may be in several sets.
struct TagTaxonomy {
  StringSet identity_tags{"user-profile", "identity"};
  StringSet stable_tags{"identity", "contact", "credential", "financial", "person"};
  StringSet volatile_tags{"cache", "scheduled-task", "todo-item", "web-search-cache"};
  StringSet non_identity_tags{"session-summary",  "cache",
                              "outcome",          "plan",
                              "reflection",       "research-finding",
                              "web-search-cache", "proactive-session",
                              "action-plan",      "session-reflection",
                              "scheduled-task",   "consolidated-meta",
                              "research-project", "autonomous-outcome",
                              "autonomous-goal"};
  StringSet consolidation_skip_tags{"identity",      "contact",        "credential",      "financial",
                                    "person",        "user-profile",   "session-summary", "scheduled-task",
                                    "health-metric", "extracted-fact", "todo-item"};
  StringSet archive_protected_tags{"identity", "contact", "person", "health-metric", "extracted-fact", "relationship"};
  StringSet sensitive_tags{"financial", "credential", "wallet"};

  static constexpr TypeInfo kInfo =
      settings_class("TagTaxonomy",
                     "User-configurable tag classification.\n\n"
                     "All maintenance phases reference `taxonomy` instead of hardcoded constants.\n"
                     "Ships with sensible defaults; user overrides via `brain.set_taxonomy()`.");
  static constexpr auto fields() {
    return std::tuple{field("identity_tags", &TagTaxonomy::identity_tags)
                          .documented("Tags that mark records as permanent identity (never decayed, never archived)."),
                      field("stable_tags", &TagTaxonomy::stable_tags)
                          .documented("Tags that mark records as stable (low volatility, slow decay)."),
                      field("volatile_tags", &TagTaxonomy::volatile_tags)
                          .documented("Tags that mark records as volatile (high volatility, fast decay)."),
                      field("non_identity_tags", &TagTaxonomy::non_identity_tags)
                          .documented("Tags that should NEVER be at IDENTITY level (transient/system data)."),
                      field("consolidation_skip_tags", &TagTaxonomy::consolidation_skip_tags)
                          .documented("Tags that should NEVER be consolidated (sensitive/unique records)."),
                      field("archive_protected_tags", &TagTaxonomy::archive_protected_tags)
                          .documented("Tags that should NEVER be auto-archived (personal data)."),
                      field("sensitive_tags", &TagTaxonomy::sensitive_tags)
                          .documented("Tags that trigger human approval before write (sensitive operations).")};
  }
};

}  // namespace vesk
