#include "maintenance/archival.h"

#include "base/number.h"
#include "base/time.h"
#include "maintenance/decay.h"
#include "maintenance/selection.h"
#include "record/conventions.h"
#include "record/salience.h"

namespace vesk {
namespace {

// Times are compared as texts. The empty one is older than any other.
struct Candidate {
  Slot slot;
  std::string_view time;
};

std::string_view creation_text(const Record& record) {
  return record.metadata_value("timestamp").value_or(record.metadata_value("created_at").value_or(""));
}

// The days are taken off in seconds, since as nanoseconds they could overflow.
std::string cutoff_text(std::chrono::nanoseconds now, uint32_t max_age_days) {
  constexpr int64_t kStartOfYearZero = -62'167'219'200;
  const int64_t seconds = std::chrono::floor<std::chrono::seconds>(now).count();
  const std::string whole = format_utc_seconds(std::max(seconds - max_age_days * kSecondsPerDay, kStartOfYearZero));
  const std::string fraction_and_offset = format_rfc3339(now).substr(whole.size());
  return whole + fraction_and_offset;
}

std::vector<Candidate> archival_candidates(const RecordTable& table, const ArchivalRule& rule) {
  std::vector<Candidate> candidates;
  for (const Slot slot : slots_tagged(table, rule.tag)) {
    if (is_live(table.at(slot))) candidates.push_back({slot, creation_text(table.at(slot))});
  }
  // Among equal times, and above all among records without one, those that were stored last count as the recent.
  std::ranges::stable_sort(candidates, {}, &Candidate::time);
  candidates.resize(saturating_sub(uint64_t{candidates.size()}, rule.keep_recent));
  return candidates;
}

std::vector<Candidate> completed_archival_candidates(const RecordTable& table, const CompletedArchivalRule& rule) {
  constexpr std::string_view kFinished[] = {"done", "archived", "completed", "cancelled"};
  std::vector<Candidate> candidates;
  for (const Slot slot : table.labels().with_tag(rule.tag)) {
    const Record& item = table.at(slot);
    if (!contains(kFinished, item.metadata_value(keys::kStatus))) continue;
    candidates.push_back({slot, item.metadata_value("completed_at").value_or(creation_text(item))});
  }
  return candidates;
}

bool is_spared(const Record& record, const StringSet& protected_tags) {
  return record.salience >= kHighSalience || record.has_tag(tags::kConsequenceRefute) ||
         record.has_any_tag(protected_tags);
}

void take_out_older(RecordTable& table, std::span<const Candidate> candidates, std::string_view cutoff,
                    const StringSet& protected_tags) {
  std::vector<Slot> dated;
  std::vector<Slot> undated;
  for (const auto& [slot, time] : candidates) {
    if (time < cutoff && !is_spared(table.at(slot), protected_tags)) (time.empty() ? undated : dated).push_back(slot);
  }
  table.remove(dated, InboundLinks::Keep);
  table.demote(undated);
}

}  // namespace

uint64_t archive_old_records(RecordTable& table, const MaintenanceConfig& config, const StringSet& protected_tags) {
  const auto now = wall_time();
  const size_t size_before = table.size();
  for (const ArchivalRule& rule : config.archival_rules) {
    take_out_older(table, archival_candidates(table, rule), cutoff_text(now, rule.max_age_days), protected_tags);
  }
  for (const CompletedArchivalRule& rule : config.completed_archival_rules) {
    take_out_older(table, completed_archival_candidates(table, rule), cutoff_text(now, rule.max_age_days),
                   protected_tags);
  }
  return size_before - table.size();
}

}  // namespace vesk
