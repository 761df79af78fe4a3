#include "maintenance/decay.h"
#include "maintenance/insight_detectors.h"
#include "maintenance/selection.h"

namespace vesk {
namespace {

// A record is listed once for each time that it carries the tag.
using TagMembers = std::map<std::string_view, std::vector<Slot>>;

TagMembers members_by_tag(const RecordTable& table, std::span<const Slot> slots) {
  TagMembers members;
  for (const Slot slot : slots) {
    for (const std::string& tag : table.at(slot).tags) members[tag].push_back(slot);
  }
  return members;
}

void detect_tag_clusters(const RecordTable& table, const TagMembers& tags, InsightSink& sink) {
  constexpr size_t kFewestInCluster = 3;
  for (const auto& entry : tags) {
    if (entry.second.size() < kFewestInCluster) continue;
    sink.add([&] {
      const auto& [tag, members] = entry;
      return Insight{.insight_type = "cluster",
                     .severity = InsightSeverity::Low,
                     .record_ids = ids_at(table, members),
                     .description = fmt::format("Cluster around tag '{}': {} records", tag, members.size()),
                     .evidence = {{"tag", std::string(tag)}, {"cluster_size", std::to_string(members.size())}}};
    });
  }
}

void detect_level_conflicts(const RecordTable& table, const TagMembers& tags, InsightSink& sink) {
  for (const auto& entry : tags) {
    const auto holds = [&](Level level) {
      return std::ranges::any_of(entry.second, [&](Slot slot) { return table.at(slot).level == level; });
    };
    if (!holds(Level::Working) || !holds(Level::Identity)) continue;
    sink.add([&] {
      const auto& [tag, members] = entry;
      return Insight{
          .insight_type = "conflict",
          .severity = InsightSeverity::High,
          .record_ids = ids_at(table, members),
          .description = fmt::format("Potential conflict on '{}': WORKING and IDENTITY records coexist", tag),
          .evidence = {{"tag", std::string(tag)}, {"levels", "Working+Identity"}, {"signal", "level_mismatch"}}};
    });
  }
}

void detect_contradictions(const RecordTable& table, InsightSink& sink) {
  const auto contradicts = [](const Record& record) {
    return is_live(record) && record.semantic_type == "contradiction";
  };
  add_headcount(sink, table, slots_where(table, contradicts), "explicit_contradiction", InsightSeverity::Critical,
                "records explicitly marked as contradictions — require resolution", {{"signal", "semantic_type"}});
}

void detect_stale_and_hot(const RecordTable& table, InsightSink& sink) {
  constexpr double kStaleDays = 14;
  constexpr double kHotDays = 1;
  constexpr uint32_t kHotActivations = 3;
  const double now = now_seconds();
  const auto is_stale = [&](const Record& record) { return is_live(record) && idle_days(record, now) >= kStaleDays; };
  const auto is_hot = [&](const Record& record) {
    return record.activation_count >= kHotActivations && idle_days(record, now) < kHotDays;
  };
  add_headcount(sink, table, slots_where(table, is_stale), "stale_topics", InsightSeverity::Low,
                "records not accessed in 14+ days", {{"threshold_days", "14"}});
  add_headcount(sink, table, slots_where(table, is_hot), "hot_topics", InsightSeverity::Low,
                "hot records (frequently accessed recently)");
}

// A pair is seen only from the side of its smaller id.
void detect_strong_links(const Record& record, InsightSink& sink) {
  constexpr float kStrongWeight = 0.5f;
  for (const Link& link : record.links) {
    if (link.weight < kStrongWeight || link.target() <= record.id) continue;
    sink.add([&] {
      return Insight{.insight_type = "coactivation_momentum",
                     .severity = InsightSeverity::Low,
                     .record_ids = {record.id, std::string(link.target())},
                     .description = fmt::format("Strong co-activation between {} and {} (weight={:.2f})", record.id,
                                                link.target(), link.weight),
                     .evidence = {{"connection_weight", two_decimals(link.weight)}}};
    });
  }
}

void detect_hubs(const RecordTable& table, InsightSink& sink) {
  constexpr size_t kFewestLinks = 10;
  const auto hubs = slots_where(table, [](const Record& record) { return record.links.size() >= kFewestLinks; });
  add_headcount(sink, table, hubs, "graph_hubs", InsightSeverity::Medium, "hub records (10+ connections)");
}

// From each record that has effects and no cause, along the oldest effect at every step.
void detect_causal_chains(std::span<const Record* const> records, InsightSink& sink) {
  constexpr size_t kLongestChain = 11;
  HashMap<std::string_view, std::string_view> first_effects;
  for (const Record* record : records) {
    if (record->caused_by_id) first_effects.try_emplace(*record->caused_by_id, record->id);
  }
  for (const Record* root : records) {
    if (root->caused_by_id || !first_effects.contains(root->id)) continue;
    sink.add([&] {
      Strings chain{root->id};
      while (chain.size() < kLongestChain && first_effects.contains(chain.back())) {
        chain.emplace_back(first_effects.at(chain.back()));
      }
      return Insight{.insight_type = "causal_chain",
                     .severity = InsightSeverity::Low,
                     .record_ids = chain,
                     .description = fmt::format("Causal chain of {} records", chain.size()),
                     .evidence = {{"chain_length", std::to_string(chain.size())}}};
    });
  }
}

}  // namespace

void relationship_insights(const RecordTable& table, InsightSink& sink) {
  const std::vector<Slot> slots = table.slots_by_age();
  const std::vector<const Record*> records = table.records_at(slots);
  const TagMembers tags = members_by_tag(table, slots);
  detect_tag_clusters(table, tags, sink);
  detect_level_conflicts(table, tags, sink);
  detect_contradictions(table, sink);
  detect_stale_and_hot(table, sink);
  for (const Record* record : records) detect_strong_links(*record, sink);
  detect_hubs(table, sink);
  detect_causal_chains(records, sink);
}

}  // namespace vesk
