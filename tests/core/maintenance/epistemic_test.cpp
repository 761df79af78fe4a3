#include "maintenance/epistemic.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "base/text.h"
#include "support/random_memory.h"
#include "support/scratch_table.h"

namespace vesk {
namespace {

// The neighbours of each live record, counted pair by pair as the rules say: (support, conflict).
using Counts = std::map<std::string, std::pair<uint32_t, uint32_t>>;

Counts count_pair_by_pair(const std::vector<Record>& records) {
  std::map<std::string, const Record*> live;
  for (const Record& record : records) {
    if (record.strength >= 0.05f) live.emplace(record.id, &record);
  }
  const auto type_between = [](const Record& from, const Record& to) -> std::optional<std::string> {
    const Link* link = from.links.find(to.id);
    if (!link || !link->type()) return std::nullopt;
    return std::string(*link->type());
  };

  Counts counts;
  for (const auto& [id, own] : live) {
    std::set<std::string> neighbours;
    for (const Link& link : own->links) neighbours.emplace(link.target());
    for (const auto& [other_id, other] : live) {
      for (const std::string& tag : own->tags) {
        if (contains(other->tags, tag)) neighbours.insert(other_id);
      }
    }
    neighbours.erase(id);

    auto& [support, conflict] = counts[id];
    for (const std::string& neighbour_id : neighbours) {
      const auto found = live.find(neighbour_id);
      if (found == live.end() || found->second->namespace_name != own->namespace_name) continue;
      const Record& other = *found->second;
      const std::set<std::string> own_tags(own->tags.begin(), own->tags.end());
      uint32_t shared = 0;
      for (const std::string& tag : own_tags) shared += contains(other.tags, tag);
      std::optional<std::string> type = type_between(*own, other);
      if (!type) type = type_between(other, *own);
      if (shared == 0 && !type) continue;

      const bool contradiction = own->semantic_type == "contradiction" || other.semantic_type == "contradiction";
      const bool working_and_identity =
          std::min(own->level, other.level) == Level::Working && std::max(own->level, other.level) == Level::Identity;
      if ((type && (has_substring(*type, "conflict") || has_substring(*type, "contradict"))) ||
          (contradiction && shared >= 2) || (shared > 0 && working_and_identity)) {
        ++conflict;
      } else if ((shared > 0 && own->semantic_type == other.semantic_type) ||
                 (type && (*type == "coactivation" || *type == "associative" || *type == "causal")) || shared >= 2) {
        ++support;
      }
    }
  }
  return counts;
}

TEST(EpistemicPhase, CountsAsAComparisonOfEveryPairWould) {
  for (uint32_t seed = 0; seed < 120; ++seed) {
    std::mt19937 random(seed);
    const std::vector<Record> records = testing::random_memory(random);
    testing::ScratchTable table;
    table->import(records);

    update_epistemic_state(*table);

    for (const auto& [id, expected] : count_pair_by_pair(records)) {
      const Record& updated = *table->find(id);
      EXPECT_EQ(std::pair(updated.support_mass, updated.conflict_mass), expected) << "seed " << seed << ", " << id;
    }
  }
}

TEST(EpistemicPhase, VolatilityFollowsTheChangeOfTheCounts) {
  testing::ScratchTable table;
  Record first = testing::make_record("first", "...", {"a"});
  Record second = testing::make_record("second", "...", {"a"});
  second.level = Level::Identity;  // A Working record and an Identity record that share a tag conflict.
  Record steady = testing::make_record("steady", "...", {"x", "y"});
  Record partner = testing::make_record("partner", "...", {"x", "y"});
  steady.support_mass = partner.support_mass = 1;
  steady.volatility = 0.1f;
  table->import({first, second, steady, partner});

  const EpistemicPhaseReport report = update_epistemic_state(*table);

  EXPECT_FLOAT_EQ(table->find("first")->volatility, 0.24f);
  EXPECT_FLOAT_EQ(table->find("steady")->volatility, 0.07f);
  EXPECT_EQ(table->find("partner")->volatility, 0.0f);
  EXPECT_EQ(std::tuple(report.updated_records, report.total_support_links, report.total_conflict_links,
                       report.volatile_records),
            std::tuple(3u, 2u, 2u, 3u));
}

}  // namespace
}  // namespace vesk
