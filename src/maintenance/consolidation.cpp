#include "maintenance/consolidation.h"

#include <map>

#include "base/number.h"
#include "consequence/unit.h"
#include "record/conventions.h"

namespace vesk {
namespace {

bool is_refutation(const Record& record) { return record.has_tag(tags::kConsequenceRefute); }

bool never_merges(const Record& record, const StringSet& skip_tags) {
  return record.has_any_tag(skip_tags) || record.metadata.contains(keys::kSupersededBy);
}

bool differ_in(const Record& a, const Record& b, std::string_view key) {
  const auto of_a = a.metadata_value(key);
  const auto of_b = b.metadata_value(key);
  return of_a && of_b && of_a != of_b;
}

bool tell_different_lessons(const Record& a, const Record& b) {
  return consequence_pair_key(a) != consequence_pair_key(b) || consequence_polarity_of(a) != consequence_polarity_of(b);
}

bool must_stay_apart(const Record& a, const Record& b, const StringSet& skip_tags) {
  return never_merges(a, skip_tags) || never_merges(b, skip_tags) || (is_refutation(a) && is_refutation(b)) ||
         differ_in(a, b, keys::kProjectId) || differ_in(a, b, keys::kEntityId) || tell_different_lessons(a, b);
}

bool outlives(const Record& a, const Record& b) {
  if (is_refutation(a) != is_refutation(b)) return is_refutation(a);
  return importance(a) != importance(b) ? importance(a) > importance(b) : created_before(a, b);
}

int source_rank(std::string_view source_type) {
  if (source_type == "recorded") return 3;
  if (source_type == "retrieved") return 2;
  return source_type == "inferred" ? 1 : 0;
}

void inherit_links(Record& survivor, const Record& absorbed) {
  constexpr size_t kMostLinks = 50;
  for (const Link& link : absorbed.links) {
    if (survivor.links.size() >= kMostLinks) return;
    if (link.target() == survivor.id) continue;
    Link& own = survivor.links.find_or_add(link.target());
    own.weight = std::max(own.weight, link.weight);
    if (link.type() && !own.type()) own.set_type(*link.type());
  }
}

void fold_into(Record& survivor, const Record& absorbed) {
  constexpr float kInheritedStrength = 0.3f;
  survivor.level = std::max(survivor.level, absorbed.level);
  for (const std::string& tag : absorbed.tags) append_unique(survivor.tags, tag);
  inherit_links(survivor, absorbed);
  survivor.strength = std::min(1.0f, survivor.strength + kInheritedStrength * absorbed.strength);
  survivor.activation_count = saturating_add(survivor.activation_count, absorbed.activation_count);
  if (source_rank(absorbed.source_type) > source_rank(survivor.source_type))
    survivor.source_type = absorbed.source_type;
}

// Merges that are worked out on copies, each seeing those before it, and then reach the table together.
class Merges {
 public:
  explicit Merges(RecordTable& table) : table_(table), was_absorbed_(table.slot_limit()) {}

  bool is_absorbed(Slot slot) const { return was_absorbed_[slot]; }

  const Record& current(Slot slot) const {
    const Record* draft = find_value(drafts_, slot);
    return draft ? *draft : table_.at(slot);
  }

  void merge(Slot survivor, Slot absorbed) {
    fold_into(edit(survivor), current(absorbed));
    was_absorbed_[absorbed] = true;
    absorbed_.push_back(absorbed);
    cut_links_back_to(current(absorbed));
    drafts_.erase(absorbed);
  }

  // Returns how many records were absorbed. The survivors and the neighbours whose links to absorbed records were
  // cut are logged with the removals, so that the next open neither brings those links back nor loses a merge.
  uint64_t commit() && {
    std::vector<Record> changed;
    for (auto& [slot, draft] : drafts_) changed.push_back(std::move(draft));
    table_.remove(absorbed_, InboundLinks::Keep, std::move(changed));
    return absorbed_.size();
  }

 private:
  Record& edit(Slot slot) { return drafts_.try_emplace(slot, table_.at(slot)).first->second; }

  void cut_links_back_to(const Record& absorbed) {
    for (const Link& link : absorbed.links) {
      const auto neighbour = table_.slot_of(link.target());
      if (!neighbour || is_absorbed(*neighbour)) continue;
      if (current(*neighbour).links.find(absorbed.id)) edit(*neighbour).links.erase(absorbed.id);
    }
  }

  RecordTable& table_;
  std::vector<bool> was_absorbed_;  // By slot.
  std::map<Slot, Record> drafts_;
  std::vector<Slot> absorbed_;
};

void merge_if_allowed(Merges& merges, Slot a, Slot b, const StringSet& skip_tags) {
  if (merges.is_absorbed(a) || merges.is_absorbed(b)) return;
  if (must_stay_apart(merges.current(a), merges.current(b), skip_tags)) return;
  if (!outlives(merges.current(a), merges.current(b))) std::swap(a, b);
  merges.merge(a, b);
}

}  // namespace

ConsolidationCounts consolidate_records(RecordTable& table, const StringSet& skip_tags) {
  ConsolidationCounts counts;
  Merges merges(table);
  for (const Slot first : table.slots()) {
    for (const Slot second : table.ngram_index().later_duplicates_of(first)) {
      if (table.at(first).namespace_name != table.at(second).namespace_name) continue;
      ++counts.checked;
      merge_if_allowed(merges, first, second, skip_tags);
    }
  }
  counts.merged = std::move(merges).commit();
  return counts;
}

}  // namespace vesk
