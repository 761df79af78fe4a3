#include "base/number.h"
#include "maintenance/decay.h"
#include "maintenance/insight_detectors.h"

// A gap lies between two topics that share no record, when hardly a link leads from the first to the second.
namespace vesk {
namespace {

constexpr size_t kFewestInTopic = 3;
constexpr uint64_t kBridgesThatClose = 2;

// A tag and the live records that carry it.
struct Topic {
  std::string_view tag;
  std::vector<Slot> members;
};

std::vector<Topic> topics_by_name(const RecordTable& table) {
  std::vector<Topic> topics;
  for (const auto& [tag, slots] : table.labels().tags().lists()) {
    Topic topic{tag, slots};
    std::erase_if(topic.members, [&](Slot slot) { return !is_live(table.at(slot)); });
    if (topic.members.size() >= kFewestInTopic) topics.push_back(std::move(topic));
  }
  std::ranges::sort(topics, {}, &Topic::tag);
  return topics;
}

// What ties one topic to another.
struct Ties {
  bool shares_record = false;
  uint64_t bridges = 0;
  float bridge_weight = 0;

  bool close_gap() const { return shares_record || bridges >= kBridgesThatClose; }
};

// A link whose target the table holds.
struct Bridge {
  Slot target;
  float weight;
};

class TopicMap {
 public:
  explicit TopicMap(const RecordTable& table)
      : topics_(topics_by_name(table)), topics_of_(table.slot_limit()), bridges_of_(table.slot_limit()) {
    for (size_t topic = 0; topic < topics_.size(); ++topic) {
      for (const Slot slot : topics_[topic].members) topics_of_[slot].push_back(topic);
    }
    // A record is in several topics, and its links are looked up once.
    for (Slot slot = 0; slot < topics_of_.size(); ++slot) {
      if (topics_of_[slot].empty()) continue;
      for (const Link& link : table.at(slot).links) {
        if (const auto target = table.slot_of(link.target())) bridges_of_[slot].push_back({*target, link.weight});
      }
    }
  }

  std::span<const Topic> topics() const { return topics_; }

  // By topic; only those after this one are filled in.
  std::vector<Ties> ties_to_later(size_t topic) const {
    std::vector<Ties> ties(topics_.size());
    for (const Slot member : topics_[topic].members) {
      for (const size_t other : topics_of_[member]) {
        if (other > topic) ties[other].shares_record = true;
      }
      for (const Bridge& bridge : bridges_of_[member]) add_bridge(topic, bridge, ties);
    }
    return ties;
  }

 private:
  void add_bridge(size_t topic, const Bridge& bridge, std::vector<Ties>& ties) const {
    for (const size_t other : topics_of_[bridge.target]) {
      if (other <= topic) continue;
      Ties& tie = ties[other];
      ++tie.bridges;
      tie.bridge_weight += bridge.weight;
    }
  }

  std::vector<Topic> topics_;
  std::vector<std::vector<size_t>> topics_of_;   // By slot.
  std::vector<std::vector<Bridge>> bridges_of_;  // By slot, for the members of topics.
};

Insight gap_insight(const Topic& a, const Topic& b, const Ties& ties) {
  return {
      .insight_type = "knowledge_gap",
      .severity = InsightSeverity::Low,
      .description = fmt::format("Knowledge gap between '{}' ({} records) and '{}' ({} records): {} bridge connections",
                                 a.tag, a.members.size(), b.tag, b.members.size(), ties.bridges),
      .evidence = {{"cluster_a_tag", std::string(a.tag)},
                   {"cluster_b_tag", std::string(b.tag)},
                   {"cluster_a_size", std::to_string(a.members.size())},
                   {"cluster_b_size", std::to_string(b.members.size())},
                   {"bridge_count", std::to_string(ties.bridges)},
                   {"avg_bridge_weight", two_decimals(ratio(ties.bridge_weight, ties.bridges))}}};
}

}  // namespace

void detect_knowledge_gaps(const RecordTable& table, InsightSink& sink) {
  const TopicMap map(table);
  const auto topics = map.topics();
  for (size_t a = 0; a + 1 < topics.size(); ++a) {
    const std::vector<Ties> ties = map.ties_to_later(a);
    const auto later = std::span(ties).subspan(a + 1);
    const auto gaps =
        static_cast<uint64_t>(std::ranges::count_if(later, [](const Ties& tie) { return !tie.close_gap(); }));

    sink.add_many(gaps, [&](const auto& keep) {
      for (size_t b = a + 1; b < topics.size(); ++b) {
        if (!ties[b].close_gap()) keep(gap_insight(topics[a], topics[b], ties[b]));
      }
    });
  }
}

}  // namespace vesk
