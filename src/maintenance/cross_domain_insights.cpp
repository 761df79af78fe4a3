#include "base/text.h"
#include "maintenance/decay.h"
#include "maintenance/insight_detectors.h"
#include "maintenance/selection.h"
#include "maintenance/tag_groups.h"
#include "record/conventions.h"

namespace vesk {
namespace {

using Group = TagGroups::Group;

std::string_view first_tag_or(const Record& record, std::string_view otherwise) {
  return record.tags.empty() ? otherwise : record.tags.front();
}

std::vector<Slot> live_slots_of_type(const RecordTable& table, std::string_view semantic_type) {
  return slots_where(table,
                     [&](const Record& record) { return is_live(record) && record.semantic_type == semantic_type; });
}

Insight serendipity_insight(const Record& a, const Record& b, const Link& link, float overlap) {
  constexpr size_t kPreviewChars = 40;
  return {.insight_type = "serendipity",
          .severity = InsightSeverity::Medium,
          .record_ids = {a.id, b.id},
          .description = fmt::format("Cross-domain connection: '{}' ({}) <-> '{}' ({}) weight={:.2f}, jaccard={:.2f}",
                                     truncate_with_ellipsis(a.content, kPreviewChars), first_tag_or(a, "untagged"),
                                     truncate_with_ellipsis(b.content, kPreviewChars), first_tag_or(b, "untagged"),
                                     link.weight, overlap),
          .evidence = {{"connection_weight", two_decimals(link.weight)},
                       {"tag_jaccard", two_decimals(overlap)},
                       {"connection_type", std::string(link.type().value_or("untyped"))},
                       {"importance_a", two_decimals(importance(a))},
                       {"importance_b", two_decimals(importance(b))}}};
}

bool is_important(const Record& record) {
  constexpr float kLeastImportance = 0.3f;
  return is_live(record) && importance(record) >= kLeastImportance;
}

bool is_close(const Link* link) {
  constexpr float kLeastWeight = 0.6f;
  return link && link->weight >= kLeastWeight;
}

// Close links between important records that have hardly a tag in common.
void detect_serendipity(const RecordTable& table, InsightSink& sink) {
  constexpr float kRelatedOverlap = 0.2f;
  const std::vector<Slot> important = slots_where(table, is_important);
  const TagGroups groups(table, important);
  for (const Slot slot : important) {
    const Record& a = table.at(slot);
    const Group& own = *groups.group_of(slot);
    for (const Link& link : a.links) {
      if (!is_close(&link) || link.type() == link_types::kCausal) continue;
      const auto target = table.slot_of(link.target());
      const Group* other = target && target != slot ? groups.group_of(*target) : nullptr;
      if (!other || other->namespace_number != own.namespace_number) continue;
      const float overlap = tag_set_jaccard(own, *other);
      if (overlap >= kRelatedOverlap) continue;

      // A pair that is close both ways is judged from its older side alone.
      const Record& b = table.at(*target);
      if (created_before(b, a) && is_close(b.links.find(a.id))) continue;
      sink.add([&] { return serendipity_insight(a, b, link, overlap); });
    }
  }
}

void detect_trending(const RecordTable& table, InsightSink& sink) {
  constexpr float kLeastVelocity = 2.0f;
  constexpr double kRecentDays = 3;
  const double now = now_seconds();
  std::vector<Slot> trending = slots_where(table, [&](const Record& record) {
    return is_live(record) && record.activation_velocity >= kLeastVelocity && idle_days(record, now) < kRecentDays;
  });
  if (trending.empty()) return;
  sort_descending(trending, [&](Slot slot) { return table.at(slot).activation_velocity; });
  const std::string top = fmt::format("{:.1f}", table.at(trending.front()).activation_velocity);
  add_headcount(sink, table, trending, "trending", InsightSeverity::Medium,
                "records trending (velocity >= 2): top velocity " + top, {{"top_velocity", top}, {"threshold", "2.0"}});
}

void detect_preference_patterns(const RecordTable& table, InsightSink& sink) {
  std::map<std::string_view, std::vector<Slot>> by_domain;
  for (const Slot slot : live_slots_of_type(table, "preference")) {
    by_domain[first_tag_or(table.at(slot), "general")].push_back(slot);
  }
  for (const auto& entry : by_domain) {
    if (entry.second.size() < 2) continue;
    sink.add([&] {
      const auto& [domain, members] = entry;
      return Insight{
          .insight_type = "preference_pattern",
          .severity = InsightSeverity::Medium,
          .record_ids = ids_at(table, members),
          .description = fmt::format("Preference pattern in '{}': {} preference records form a style cluster", domain,
                                     members.size()),
          .evidence = {{"domain", std::string(domain)}, {"preference_count", std::to_string(members.size())}}};
    });
  }
}

Insight decision_conflict_insight(const Record& a, const Record& b, float overlap) {
  constexpr size_t kPreviewChars = 50;
  Strings shared = a.tags;
  std::erase_if(shared, [&](const std::string& tag) { return !b.has_tag(tag); });
  const std::string shared_tags = join(shared, ", ");
  return {.insight_type = "decision_conflict",
          .severity = InsightSeverity::High,
          .record_ids = {a.id, b.id},
          .description = fmt::format("Potentially conflicting decisions on [{}]: '{}' vs '{}'", shared_tags,
                                     truncate_with_ellipsis(a.content, kPreviewChars),
                                     truncate_with_ellipsis(b.content, kPreviewChars)),
          .evidence = {{"tag_overlap", two_decimals(overlap)},
                       {"strength_a", two_decimals(a.strength)},
                       {"strength_b", two_decimals(b.strength)},
                       {"shared_tags", shared_tags}}};
}

// Every pair of a decision from each group, which may be the same group, with the older decision first.
void add_decision_conflicts(const RecordTable& table, const Group& a, const Group& b, InsightSink& sink) {
  constexpr float kLeastOverlap = 0.3f;
  const float overlap = tag_set_jaccard(a, b);
  if (overlap < kLeastOverlap) return;
  const bool within = &a == &b;
  const uint64_t size = a.members.size();
  sink.add_many(within ? size * (size - 1) / 2 : size * b.members.size(), [&](const auto& keep) {
    for (size_t i = 0; i < size; ++i) {
      for (const Slot other : std::span(b.members).subspan(within ? i + 1 : 0)) {
        const auto [older, newer] = std::minmax(table.at(a.members[i]), table.at(other), created_before);
        keep(decision_conflict_insight(older, newer, overlap));
      }
    }
  });
}

// Decisions overlap only with those of their own group, and of the groups that have one of their tags.
void detect_decision_conflicts(const RecordTable& table, InsightSink& sink) {
  const TagGroups decisions(table, live_slots_of_type(table, "decision"));
  const auto groups = decisions.groups();
  std::vector<std::vector<size_t>> earlier_with_tag(decisions.tag_limit());
  std::vector<size_t> last_paired_with(groups.size(), groups.size());
  for (size_t later = 0; later < groups.size(); ++later) {
    add_decision_conflicts(table, groups[later], groups[later], sink);
    for (const TagGroups::TagNumber tag : groups[later].common_tags) {
      for (const size_t earlier : earlier_with_tag[tag]) {
        if (std::exchange(last_paired_with[earlier], later) == later) continue;
        add_decision_conflicts(table, groups[earlier], groups[later], sink);
      }
      earlier_with_tag[tag].push_back(later);
    }
  }
}

}  // namespace

void cross_domain_insights(const RecordTable& table, InsightSink& sink) {
  detect_serendipity(table, sink);
  detect_trending(table, sink);
  detect_knowledge_gaps(table, sink);
  detect_preference_patterns(table, sink);
  detect_decision_conflicts(table, sink);
}

}  // namespace vesk
