#include "concept/discovery.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/hash.h"
#include "support/scratch_table.h"

namespace vesk {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Beliefs made by hand, each over records of its own.
class Memory {
 public:
  Belief& believe(const std::string& key, const Strings& contents, const Strings& record_tags = {}) {
    const std::string id = fmt::format("b{:03}", beliefs_.beliefs.size());
    Hypothesis& hypothesis = beliefs_.hypotheses["h" + id];
    for (const std::string& content : contents) {
      hypothesis.prototype_record_ids.push_back(fmt::format("r{:03}", table_->size()));
      table_.insert(testing::make_record(hypothesis.prototype_record_ids.back(), content, record_tags));
    }
    return beliefs_.beliefs[id] = {.id = id,
                                   .key = key,
                                   .hypothesis_ids = {"h" + id, "unknown"},
                                   .state = BeliefState::Singleton,
                                   .confidence = 0.8f,
                                   .support_mass = 1,
                                   .stability = 2};
  }
  void lose_records(const Belief& belief) { beliefs_.hypotheses["h" + belief.id].prototype_record_ids = {"gone"}; }

  ConceptPhaseReport discover() { return discover_concepts(layer, beliefs_, RecordSnapshot(*table_)); }

  ConceptCandidate only_concept() {
    discover();
    EXPECT_EQ(layer.concepts.size(), 1u);
    return layer.concepts.empty() ? ConceptCandidate{} : layer.concepts.begin()->second;
  }

  ConceptEngine layer;

 private:
  testing::ScratchTable table_;
  BeliefEngine beliefs_;
};

TEST(ConceptDiscovery, EachSeedModeHasItsOwnThresholds) {
  Memory memory;
  const auto add = [&](BeliefState state, float stability, float confidence) {
    Belief& belief = memory.believe("ops:a:fact", {"deploy"});
    std::tie(belief.state, belief.stability, belief.confidence) = std::tuple(state, stability, confidence);
  };
  add(BeliefState::Resolved, 2, 0.55f);
  add(BeliefState::Singleton, 1, 0.55f);
  add(BeliefState::Singleton, 1, 0.4f);
  add(BeliefState::Singleton, 9, 0.39f);
  add(BeliefState::Singleton, 0.9f, 1);
  add(BeliefState::Unresolved, 9, 1);

  memory.layer.seed_mode = SeedMode::Relaxed;
  EXPECT_EQ(memory.only_concept().belief_ids, (Strings{"b000", "b001", "b002"}));
  memory.layer.seed_mode = SeedMode::Warmup;
  EXPECT_EQ(memory.only_concept().belief_ids, (Strings{"b000", "b001"}));

  memory.layer.seed_mode = SeedMode::Standard;
  const ConceptPhaseReport lone = memory.discover();
  EXPECT_EQ(lone.seeds_found, 1u);
  EXPECT_EQ(lone.centroids_built, 0u);
  EXPECT_TRUE(memory.layer.concepts.empty() && memory.layer.key_index.empty());
}

TEST(ConceptDiscovery, TermsAndTagsAreChosenByTheirShares) {
  Memory memory;
  memory.believe("ops:ci,deploy:fact#1", {"all7 two once", "all7 two", "all7 six"});
  memory.believe("ops:deploy:fact", {"all7 six", "all7 six", "all7 six", "all7 six"});
  memory.believe("ops:release:fact", {"six six", "zebra", "yak"});

  const ConceptCandidate found = memory.only_concept();
  EXPECT_EQ(found.record_ids.size(), 10u);
  EXPECT_EQ(found.core_terms, Strings{"all7"});
  EXPECT_EQ(found.shell_terms, (Strings{"six", "two"}));
  EXPECT_EQ(found.tags, Strings{"deploy"});
  EXPECT_THAT(found.key, StartsWith("ops:deploy:fact:all7:"));
}

TEST(ConceptDiscovery, TheKeyHoldsFiveTermsAndTheBitsAndGivesTheId) {
  const std::string content = "ggg fff eee ddd ccc bbb";
  Memory memory;
  memory.believe("ops:fact", {content});
  memory.believe("ops:x:fact", {content});

  std::string bytes;
  for (const uint16_t bit : encode_sdr(content)) bytes += {static_cast<char>(bit & 0xff), static_cast<char>(bit >> 8)};
  const ConceptCandidate found = memory.only_concept();
  EXPECT_EQ(found.key, fmt::format("ops:fact,x:fact:bbb,ccc,ddd,eee,fff:{:08x}", xxh3(bytes) & 0xffffffff));
  EXPECT_EQ(found.id, fmt::format("c-{:012x}", xxh3(found.key)));
  EXPECT_EQ(found.core_terms.size(), 6u);
  EXPECT_EQ(memory.layer.key_index, (StringMap{{found.key, found.id}}));
}

TEST(ConceptDiscovery, TheScoreWeighsSupportConfidenceStabilityAndCohesion) {
  const std::tuple<const char*, float, float, ConceptState> cases[] = {
      {"deploy", 1.0f, 0.63f, ConceptState::Stable},
      {"deploy on a rainy monday", 1.0f, 0.63f, ConceptState::Candidate},
      {"deploy on a rainy monday", 0.25f, 0.28f + 0.35f * std::log(1.5f), ConceptState::Rejected},
  };
  for (const auto& [other, support, score_without_cohesion, state] : cases) {
    Memory memory;
    memory.believe("ops:a:fact", {"deploy"}).support_mass = support;
    memory.believe("ops:b:fact", {other}).support_mass = support;
    const ConceptCandidate found = memory.only_concept();
    EXPECT_EQ(found.cohesion, sdr_tanimoto(encode_sdr("deploy"), encode_sdr(other)));
    EXPECT_NEAR(found.abstraction_score, score_without_cohesion + 0.2f * found.cohesion, 1e-6);
    EXPECT_EQ(found.state, state);

    const ConceptPhaseReport report = memory.discover();
    EXPECT_EQ(report.stable_count, state == ConceptState::Stable);
    EXPECT_EQ(report.rejected_count, state == ConceptState::Rejected);
    EXPECT_EQ(report.avg_abstraction_score, found.abstraction_score);
  }
}

TEST(ConceptDiscovery, ClustersAreConnectedGroupsWithinAPartition) {
  Memory memory;
  memory.believe("ops:a:fact", {"alpha beta"});
  memory.believe("ops:b:fact", {"beta gamma"});
  memory.believe("ops:c:fact", {"gamma"});
  memory.believe("ops:d:fact", {"the"});
  memory.lose_records(memory.believe("ops:e:fact", {"alpha"}));
  memory.believe("ops:a:decision", {"alpha beta"});
  memory.believe("home:a:fact", {"alpha beta"});

  const ConceptPhaseReport report = memory.discover();
  EXPECT_THAT(report.multi_seed_partition_sizes, ElementsAre(5));
  EXPECT_THAT(report.cluster_sizes, ElementsAre(3, 1, 1));
  EXPECT_EQ(report.clusters_with_multiple_beliefs, 1u);
  EXPECT_EQ(report.centroids_built, 5u);
  EXPECT_EQ(report.pairwise_comparisons, 3u);
  EXPECT_EQ(report.pairwise_above_threshold, 2u);
  EXPECT_EQ(report.tanimoto_min, 0.0f);
  EXPECT_EQ(report.tanimoto_max, 0.5f);
  EXPECT_FLOAT_EQ(report.tanimoto_avg, 5.0f / 18);
}

TEST(ConceptDiscovery, TheSimilarityModeDecidesWhatIsAlike) {
  Memory memory;
  memory.believe("ops:a:fact", {"postgres"});
  memory.believe("ops:b:fact", {"mysql"});
  memory.believe("ops:c:fact", {"postgressive"});
  EXPECT_EQ(memory.only_concept().belief_ids, (Strings{"b000", "b001"}));
  memory.layer.similarity_mode = SimilarityMode::SdrTanimoto;
  EXPECT_EQ(memory.only_concept().belief_ids, (Strings{"b000", "b002"}));
}

TEST(ConceptDiscovery, ALargePartitionKeepsItsEightyMostStableSeedsButCountsAll) {
  Memory memory;
  for (int i = 0; i < 100; ++i)
    memory.believe(fmt::format("ops:{}:fact", 999 - i), {"deploy"}).stability = i < 90 ? 2 : 3;

  const ConceptPhaseReport report = memory.discover();
  EXPECT_EQ(report.seeds_capped, 20u);
  EXPECT_EQ(report.centroids_built, 100u);
  EXPECT_EQ(report.avg_centroid_size, encode_sdr("deploy").size());
  EXPECT_EQ(report.largest_cluster_size, 80u);
  const Strings kept = memory.only_concept().belief_ids;
  EXPECT_EQ((Strings{kept.at(0), kept.at(9), kept.at(10), kept.at(79)}), (Strings{"b090", "b099", "b000", "b069"}));
}

TEST(ConceptDiscovery, TagsDecideWhetherSeedsThatAreAlikeMayJoin) {
  constexpr auto kByType = std::pair(PartitionMode::Standard, UnionMode::Standard);
  constexpr auto kWhole = std::pair(PartitionMode::NamespaceOnly, UnionMode::Standard);
  constexpr auto kBridged = std::pair(PartitionMode::NamespaceOnly, UnionMode::SingleTagFactDecisionBridge);
  const struct {
    std::pair<PartitionMode, UnionMode> modes;
    const char* first_key;
    const char* second_key;
    Strings second_record_tags;  // The first seed's records carry x and y.
    bool joined;
  } cases[] = {
      {kByType, "n:a:fact", "n:b:fact", {"x"}, true},
      {kByType, "n:a:fact", "n:b:fact", {}, true},
      {kByType, "n:a:fact", "n:a:fact#1", {"X"}, false},
      {kWhole, "n:a:decision", "n:a:fact", {"x"}, true},
      {kWhole, "n:a:fact", "n:decision", {"x"}, true},
      {kWhole, "n:A, b:fact", "n:a,c:fact", {"x"}, true},
      {kWhole, "n:a,b:fact", "n:a,c:fact", {}, false},
      {kWhole, "n:a,b:fact", "n:c,d:fact", {"x"}, false},
      {kWhole, "n:a,b:fact", "n:b:fact", {"x"}, false},
      {kWhole, "n:alerts:fact", "n:alerts:fact#1", {"x"}, false},
      {kWhole, "n:alerts:fact", "n:alerts:fact#1", {"x", "y"}, true},
      {kWhole, "n:a:fact", "n:b:decision", {"x", "y"}, false},
      {kBridged, "n:a:fact", "n:b:decision", {"x", "y"}, true},
      {kBridged, "n:a:fact", "n:b:decision", {"x"}, false},
      {kBridged, "n:a:fact", "n:b:fact", {"x", "y"}, false},
      {kBridged, "n:a:fact", "n:alerts:decision", {"x", "y"}, false},
  };
  for (const auto& each : cases) {
    Memory memory;
    std::tie(memory.layer.partition_mode, memory.layer.union_mode) = each.modes;
    memory.believe(each.first_key, {"deploy to staging"}, {"x", "y"});
    memory.believe(each.second_key, {"deploy to staging"}, each.second_record_tags);
    EXPECT_EQ(memory.discover().candidates_found, each.joined) << "case " << &each - cases;
  }
}

}  // namespace
}  // namespace vesk
