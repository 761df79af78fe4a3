#include "maintenance/epistemic.h"

#include <map>

#include "base/number.h"
#include "base/text.h"
#include "maintenance/decay.h"
#include "maintenance/overlap_counter.h"
#include "maintenance/selection.h"
#include "record/conventions.h"

namespace vesk {
namespace {

// Where two rules differ, the greater stance wins.
enum class Stance : uint8_t { Neutral, Support, Conflict };

// What decides, beside the number of shared tags, how two records stand to each other.
struct Cohort {
  std::string_view semantic_type;
  Level level;

  auto operator<=>(const Cohort&) const = default;
};

Stance stance_by_tags(const Cohort& a, const Cohort& b, uint32_t shared_tags) {
  if (shared_tags == 0) return Stance::Neutral;
  if (std::min(a.level, b.level) == Level::Working && std::max(a.level, b.level) == Level::Identity) {
    return Stance::Conflict;
  }
  if (shared_tags == 1) return a.semantic_type == b.semantic_type ? Stance::Support : Stance::Neutral;
  const bool contradicts = a.semantic_type == "contradiction" || b.semantic_type == "contradiction";
  return contradicts ? Stance::Conflict : Stance::Support;
}

Stance stance_by_link(std::optional<std::string_view> type) {
  if (!type) return Stance::Neutral;
  if (type == link_types::kAssociative || type == link_types::kCoactivation || type == link_types::kCausal) {
    return Stance::Support;
  }
  return has_substring(*type, "conflict") || has_substring(*type, "contradict") ? Stance::Conflict : Stance::Neutral;
}

// A record's neighbours by their stance.
class Tally {
 public:
  uint32_t& operator[](Stance stance) { return counts_[static_cast<size_t>(stance)]; }
  void recount(Stance from, Stance to) {
    // The neutral count is never read, and may wrap.
    --(*this)[from];
    ++(*this)[to];
  }

 private:
  std::array<uint32_t, 3> counts_{};
};

// With one tag on every record there are too many pairs to visit. So the neighbours are first counted in bulk, as if
// there were no links, and then each link that changes a stance corrects the count.
class NeighbourCensus {
 public:
  NeighbourCensus(const RecordTable& table, std::span<const Slot> live)
      : table_(table), groups_(table, live), cohort_of_(table.slot_limit()), tallies_(table.slot_limit()) {
    count_by_tags(sort_into_cohorts(live));
    for (const Slot slot : live) {
      for (const Link& link : table.at(slot).links) correct_for(slot, link);
    }
  }

  Tally tally_of(Slot slot) const { return tallies_[slot]; }

 private:
  std::vector<std::vector<Slot>> sort_into_cohorts(std::span<const Slot> live) {
    std::map<Cohort, std::vector<Slot>> by_cohort;
    for (const Slot slot : live) by_cohort[{table_.at(slot).semantic_type, table_.at(slot).level}].push_back(slot);

    std::vector<std::vector<Slot>> members;
    for (auto& [cohort, slots] : by_cohort) {
      for (const Slot slot : slots) cohort_of_[slot] = static_cast<uint32_t>(cohorts_.size());
      cohorts_.push_back(cohort);
      members.push_back(std::move(slots));
    }
    return members;
  }

  void count_by_tags(std::span<const std::vector<Slot>> cohort_members) {
    OverlapCounter counter(groups_, cohort_members, table_.slot_limit());
    for (const TagGroups::Group& group : groups_.groups()) {
      if (group.common_tags.empty()) continue;
      const auto overlaps = counter.count(group.common_tags);
      for (const Slot slot : group.members) {
        const Cohort& own = cohorts_[cohort_of_[slot]];
        Tally& tally = tallies_[slot];
        for (size_t other = 0; other < cohorts_.size(); ++other) {
          tally[stance_by_tags(own, cohorts_[other], 1)] += overlaps[other].one_tag;
          tally[stance_by_tags(own, cohorts_[other], 2)] += overlaps[other].several_tags;
        }
        --tally[stance_by_tags(own, own, shared_tag_count(group, group))];  // It is not its own neighbour.
      }
    }
  }

  void correct_for(Slot slot, const Link& link) {
    const Stance linked = stance_by_link(link.type());
    if (linked == Stance::Neutral) return;
    const auto target = table_.slot_of(link.target());
    if (!target || target == slot) return;
    const TagGroups::Group& own = *groups_.group_of(slot);
    const TagGroups::Group* other = groups_.group_of(*target);
    if (!other || other->namespace_number != own.namespace_number) return;

    const uint32_t shared_tags = shared_tag_count(own, *other);
    const Stance tagged = stance_by_tags(cohorts_[cohort_of_[slot]], cohorts_[cohort_of_[*target]], shared_tags);
    if (linked <= tagged) return;
    tallies_[slot].recount(tagged, linked);

    // The target goes by this link's type too, if it has this record as a neighbour and no type of its own for it.
    const Link* back = table_.at(*target).links.find(table_.at(slot).id);
    if (back ? !back->type() : shared_tags > 0) tallies_[*target].recount(tagged, linked);
  }

  const RecordTable& table_;
  const TagGroups groups_;
  std::vector<Cohort> cohorts_;
  std::vector<uint32_t> cohort_of_;  // By slot.
  std::vector<Tally> tallies_;       // By slot.
};

float relative_change(uint32_t before, uint32_t after) {
  const auto [low, high] = std::minmax(before, after);
  return ratio(high - low, high);
}

// Returns whether the record changed.
bool take_in_counts(RecordState& record, uint32_t support, uint32_t conflict) {
  const float change =
      relative_change(record.support_mass, support) * 0.2f + relative_change(record.conflict_mass, conflict) * 0.8f;
  const float volatility = record.volatility * 0.7f + std::min(change, 1.0f) * 0.3f;
  const bool changed = support != record.support_mass || conflict != record.conflict_mass ||
                       std::abs(volatility - record.volatility) > std::numeric_limits<float>::epsilon();
  record.support_mass = support;
  record.conflict_mass = conflict;
  record.volatility = volatility;
  return changed;
}

}  // namespace

EpistemicPhaseReport update_epistemic_state(RecordTable& table) {
  constexpr float kVolatileFrom = 0.05f;
  const std::vector<Slot> live = slots_where(table, is_live);
  const NeighbourCensus census(table, live);

  EpistemicPhaseReport report;
  for (const Slot slot : live) {
    RecordState& record = table.touch(slot);
    Tally tally = census.tally_of(slot);
    report.updated_records += take_in_counts(record, tally[Stance::Support], tally[Stance::Conflict]);
    report.total_support_links += record.support_mass;
    report.total_conflict_links += record.conflict_mass;
    report.volatile_records += record.volatility >= kVolatileFrom;
  }
  return report;
}

}  // namespace vesk
