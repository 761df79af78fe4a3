#pragma once

#include <fmt/core.h>

#include <random>
#include <vector>

#include "base/time.h"
#include "record/record.h"

namespace vesk::testing {

// A small memory of records whose tags, links, levels, strengths, ages and namespaces are drawn at random, so that a
// fast form can be checked against the plain one on many of them. The same generator gives the same memory.
inline std::vector<Record> random_memory(std::mt19937& random) {
  const auto pick = [&](const auto& choices) { return choices[random() % std::size(choices)]; };
  constexpr const char* kTags[] = {"a", "b", "c", "d"};
  constexpr const char* kContents[] = {"...", "I prefer tea in the morning", "we decided to ship on friday",
                                       "we decided not to ship on friday", "the cache is cold"};
  constexpr const char* kTypes[] = {"", "causal", "coactivation", "associative", "conflict", "contradicts", "knows"};
  constexpr const char* kSemanticTypes[] = {"fact", "decision", "contradiction", "trend", "serendipity"};
  constexpr Level kLevels[] = {Level::Working, Level::Decisions, Level::Domain, Level::Identity};
  constexpr float kStrengths[] = {1.0f, 0.5f, 0.06f, 0.01f};
  constexpr uint32_t kActivations[] = {0, 3, 8, 30};
  const double now = now_seconds();
  const double kTimes[] = {now, now - 3 * 86400, now - 40 * 86400, 1.0};

  const size_t size = 2 + random() % 20;
  std::vector<Record> records(size);
  for (size_t i = 0; i < size; ++i) {
    Record& record = records[i];
    record.id = fmt::format("r{}", i);
    record.content = pick(kContents);
    for (size_t n = random() % 4; n > 0; --n) record.tags.push_back(pick(kTags));
    record.semantic_type = pick(kSemanticTypes);
    record.level = pick(kLevels);
    record.strength = pick(kStrengths);
    if (random() % 5 == 0) record.namespace_name = "other";
    record.activation_count = pick(kActivations);
    record.created_at = record.last_activated = pick(kTimes);
    if (random() % 4 == 0) record.caused_by_id = fmt::format("r{}", random() % size);
    for (size_t n = random() % 4; n > 0; --n) {
      const std::string target = random() % 6 == 0 ? "missing" : fmt::format("r{}", random() % size);
      if (target == record.id) continue;
      const std::string_view type = pick(kTypes);
      add_connection(record, target, type.empty() ? std::nullopt : std::optional(type), random() % 2 ? 0.5f : 0.05f);
    }
  }
  return records;
}

}  // namespace vesk::testing
