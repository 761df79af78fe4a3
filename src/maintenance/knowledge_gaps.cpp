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

class TopicMap {
 public:
  explicit TopicMap(const RecordTable& table)
      : table_(table), topics_(topics_by_name(table)), topics_of_(table.slot_limit()) {
    for (size_t topic = 0; topic < topics_.size(); ++topic) {
      for (const Slot slot : topics_[topic].members) topics_of_[slot].push_back(topic);
    }
  }

  std::span<const Topic> topics() const { return topics_; }

  // By topic, for those after this one that it has any ties to.
  HashMap<size_t, Ties> ties_to_later(size_t topic) const {
    HashMap<size_t, Ties> ties;
    for (const Slot member : topics_[topic].members) {
      for (const size_t other : topics_of_[member]) {
        if (other > topic) ties[other].shares_record = true;
      }
      for (const Link& link : table_.at(member).links) add_bridges(topic, link, ties);
    }
    return ties;
  }

 private:
  void add_bridges(size_t topic, const Link& link, HashMap<size_t, Ties>& ties) const {
    const auto target = table_.slot_of(link.target());
    if (!target) return;
    for (const size_t other : topics_of_[*target]) {
      if (other <= topic) continue;
      Ties& tie = ties[other];
      ++tie.bridges;
      tie.bridge_weight += link.weight;
    }
  }

  const RecordTable& table_;
  std::vector<Topic> topics_;
  std::vector<std::vector<size_t>> topics_of_;  // By slot.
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
    HashMap<size_t, Ties> ties = map.ties_to_later(a);
    uint64_t gaps = topics.size() - a - 1;
    for (const auto& [b, tie] : ties) gaps -= tie.close_gap();

    sink.add_many(gaps, [&](const auto& keep) {
      for (size_t b = a + 1; b < topics.size(); ++b) {
        if (const Ties tie = ties[b]; !tie.close_gap()) keep(gap_insight(topics[a], topics[b], tie));
      }
    });
  }
}

}  // namespace vesk
