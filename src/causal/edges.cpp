#include "causal/edges.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <iterator>

#include "base/hash.h"
#include "base/number.h"
#include "base/time.h"

namespace vesk {
namespace {

constexpr double kTemporalWindowSeconds = 7 * kSecondsPerDay;
constexpr uint64_t kMaxTemporalEdgesPerNamespace = 5000;
constexpr size_t kNearbySuccessors = 16;

// The records of one namespace, oldest first.
using Timeline = std::span<const Record* const>;

// A link does not say which end is the cause, and each end usually holds one. Both must come to the same answer, also
// when they are equally old.
bool is_cause_of_link(const Record& record, const Record& other) {
  const bool is_named = other.caused_by_id == record.id;
  const bool names_other = record.caused_by_id == other.id;
  if (record.created_at == other.created_at && is_named != names_other) return is_named;
  return created_before(record, other);
}

class EdgeCollector {
 public:
  EdgeCollector(const RecordSnapshot& snapshot, TemporalBudgetMode budget, CausalPhaseReport& report)
      : snapshot_(snapshot), budget_(budget), report_(report) {}

  void add_explicit_edges(const Record& record) {
    if (record.caused_by_id) {
      if (const Record* cause = find_beside(record, *record.caused_by_id)) add_explicit(cause, &record);
    }
    for (const Link& link : record.links) {  // A snapshot keeps only the causal ones.
      const Record* other = find_beside(record, link.target());
      if (!other) continue;
      if (is_cause_of_link(record, *other)) {
        add_explicit(&record, other);
      } else {
        add_explicit(other, &record);
      }
    }
  }

  // Call this after the explicit edges are complete, since they take the place of temporal ones.
  void add_temporal_edges(Timeline timeline) {
    ++report_.temporal_namespaces_scanned;
    const size_t cap = edges_.size() + kMaxTemporalEdgesPerNamespace;
    for (size_t position = 0; position < timeline.size() && edges_.size() < cap; ++position) {
      pair_with_successors(timeline[position], timeline.subspan(position + 1), cap);
    }
    if (edges_.size() < cap) return;
    ++report_.temporal_namespaces_hit_cap;
    report_.temporal_edges_capped += saturating_sub<uint64_t>(timeline.size(), kMaxTemporalEdgesPerNamespace + 1);
  }

  std::vector<CausalEdge> finish() && {
    report_.edges_found = edges_.size();
    report_.explicit_edges_found = explicit_pairs_.size();
    report_.temporal_edges_found = edges_.size() - explicit_pairs_.size();
    return std::move(edges_);
  }

 private:
  // The record with this id, if it is in the same namespace.
  const Record* find_beside(const Record& record, std::string_view id) const {
    const Record* found = snapshot_.find(id);
    return found && found->namespace_name == record.namespace_name ? found : nullptr;
  }

  void add_explicit(const Record* cause, const Record* effect) {
    if (explicit_pairs_.emplace(cause, effect).second) edges_.push_back({cause, effect, true});
  }

  void pair_with_successors(const Record* cause, Timeline successors, size_t cap) {
    const bool is_budgeted = budget_ == TemporalBudgetMode::NearbySuccessors && successors.size() > kNearbySuccessors;
    const Timeline examined = is_budgeted ? successors.first(kNearbySuccessors) : successors;

    // Equally old records yield nothing, and a bulk import can hold any number of them.
    const auto first_later = std::ranges::upper_bound(examined, cause->created_at, {}, &Record::created_at);
    report_.temporal_pairs_considered += static_cast<uint64_t>(first_later - examined.begin());

    for (const Record* effect : Timeline(first_later, examined.end())) {
      ++report_.temporal_pairs_considered;
      if (effect->created_at - cause->created_at > kTemporalWindowSeconds) return;
      if (!explicit_pairs_.contains({cause, effect})) edges_.push_back({cause, effect, false});
      if (edges_.size() == cap) return;
    }
    report_.temporal_pairs_skipped_by_budget += successors.size() - examined.size();
  }

  const RecordSnapshot& snapshot_;
  const TemporalBudgetMode budget_;
  CausalPhaseReport& report_;
  std::vector<CausalEdge> edges_;
  HashSet<std::pair<const Record*, const Record*>> explicit_pairs_;
};

}  // namespace

uint64_t corpus_fingerprint(const RecordSnapshot& snapshot) {
  std::vector<const Record*> by_id;
  for (const Record& record : snapshot.records()) by_id.push_back(&record);
  std::ranges::sort(by_id, {}, &Record::id);

  std::string text;
  for (const Record* record : by_id) {
    fmt::format_to(std::back_inserter(text), "{}|{}|{}|{}|", record->id, record->namespace_name,
                   std::bit_cast<uint64_t>(record->created_at), record->caused_by_id.value_or(""));
    for (const Link& link : record->links) text.append(link.target()).push_back(',');
    text += '\n';
  }
  return xxh3(text);
}

std::vector<CausalEdge> collect_causal_edges(const RecordSnapshot& snapshot, TemporalBudgetMode budget,
                                             CausalPhaseReport& report) {
  EdgeCollector collector(snapshot, budget, report);
  std::map<std::string_view, std::vector<const Record*>> timelines;
  for (const Record& record : snapshot.records()) {
    collector.add_explicit_edges(record);
    timelines[record.namespace_name].push_back(&record);
  }
  for (const auto& [name, timeline] : timelines) collector.add_temporal_edges(timeline);
  return std::move(collector).finish();
}

}  // namespace vesk
