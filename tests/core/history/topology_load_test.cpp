#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/histories.h"
#include "engine/lifecycle.h"
#include "support/raw_files.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::Not;

// The topology that an open takes up from what lies in "topology.cog", as "node>target:weight" lines.
std::vector<std::string> topology_opened_from(std::string_view bytes) {
  const testing::ScratchDirectory directory;
  testing::put_file(directory / "topology.cog", bytes);
  const auto engine = open_engine(directory.path().string(), std::nullopt);
  EXPECT_THAT(engine->startup_report.events,
              Not(Contains(Field(&StartupValidationEvent::path, (directory / "topology.cog").string()))));
  std::vector<std::string> edges;
  for (const auto& [node, list] : engine->co_retrieval.read()->edges) {
    for (const Topology::Edge& edge : list) edges.push_back(fmt::format("{}>{}:{}", node, edge.target, edge.weight));
  }
  std::ranges::sort(edges);
  return edges;
}

TEST(TopologyLoad, TakesUpEitherFormAndStartsEmptyOnAnyFaultWithoutReporting) {
  EXPECT_THAT(topology_opened_from(R"({"edges":{"7":[{"target":9,"weight":0.25}],"9":[[7,1]]},"other":0})"),
              ElementsAre("7>9:0.25", "9>7:1"));
  EXPECT_THAT(topology_opened_from(R"([{"18446744073709551615":[[1,0.5]]}])"),
              ElementsAre("18446744073709551615>1:0.5"));

  for (const char* damaged : {"", "{}", R"({"edges":{"x1":[]}})", R"({"edges":{},"edges":{}})",
                              R"({"edges":{"1":[{"target":2}]}})", R"({"edges":{"1":[[2,0.5]]}} x)"}) {
    EXPECT_THAT(topology_opened_from(damaged), ElementsAre()) << damaged;
  }
}

TEST(TopologyLoad, AnOpenTakesUpWhatTheLastCycleSaved) {
  const testing::ScratchDirectory directory;
  {
    const auto engine = open_engine(directory.path().string(), std::nullopt);
    bump_co_retrieval(*engine->co_retrieval.write(), 3, 4);
    decay_and_save_topology(*engine);
  }
  const auto reopened = open_engine(directory.path().string(), std::nullopt);
  const auto& edges = reopened->co_retrieval.read()->edges;
  ASSERT_EQ(edges.size(), 1u);
  ASSERT_EQ(edges.at(3).size(), 1u);
  EXPECT_EQ(edges.at(3).front().target, 4u);
  EXPECT_EQ(edges.at(3).front().weight, 0.02f * 0.95f);
}

}  // namespace
}  // namespace vesk
