#include "identity/profile.h"

#include <fmt/core.h>

#include "record/conventions.h"

namespace vesk {
namespace {

constexpr std::string_view kLeadingKeys[] = {"name",    "full_name", "age",      "birthday", "gender",    "location",
                                             "city",    "country",   "timezone", "language", "languages", "occupation",
                                             "company", "email",     "phone",    "bio"};

std::string build_profile_text(const StringMap& facts) {
  std::string text = "User Profile:";
  const auto add_line = [&](std::string_view key, std::string_view value) {
    if (!value.empty()) text += fmt::format("\n  {}: {}", key, value);
  };
  for (const std::string_view key : kLeadingKeys) {
    if (const std::string* value = find_value(facts, key)) add_line(key, *value);
  }
  for (const auto& [key, value] : facts) {
    if (!contains(kLeadingKeys, key)) add_line(key, value);
  }
  return text;
}

}  // namespace

StoreRequest profile_request(const StringMap& facts) {
  return {.content = build_profile_text(facts),
          .level = Level::Identity,
          .tags = Strings{std::string(tags::kUserProfile)},
          .pin = true,
          .metadata = facts,
          .deduplicate = false};
}

void merge_profile_facts(Record& profile, const StringMap& facts) {
  write_over(profile.metadata, facts);
  profile.content = build_profile_text(profile.metadata);
}

}  // namespace vesk
