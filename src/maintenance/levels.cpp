#include "maintenance/levels.h"

#include "base/number.h"
#include "maintenance/decay.h"
#include "record/conventions.h"

namespace vesk {
namespace {

bool has_earned_identity(const Record& record) {
  constexpr uint32_t kFewestActivations = 20;
  constexpr float kLeastStrength = 0.9f;
  return record.activation_count >= kFewestActivations && record.strength >= kLeastStrength;
}

bool may_stay_identity(const Record& record, const TagTaxonomy& taxonomy) {
  if (record.has_any_tag(taxonomy.identity_tags) || record.has_tag(tags::kAgentPersona)) return true;
  return !record.has_any_tag(taxonomy.non_identity_tags) && has_earned_identity(record);
}

bool passes_promotion_guard(const Record& record) {
  return record.level == Level::Decisions || (record.level == Level::Domain && has_earned_identity(record));
}

bool is_strong_hub(const Record& record) {
  constexpr size_t kFewestLinks = 10;
  constexpr float kLeastStrength = 0.5f;
  constexpr float kLeastMeanWeight = 0.4f;
  if (record.links.size() < kFewestLinks || record.strength < kLeastStrength) return false;
  float total = 0;
  for (const Link& link : record.links) total += link.weight;
  return ratio(total, record.links.size()) >= kLeastMeanWeight;
}

std::vector<Slot> faded_slots(const RecordTable& table) {
  return slots_about_to_fade(table, [](const Record&) { return 1.0f; });
}

}  // namespace

bool is_ready_for_promotion(const Record& record) {
  constexpr uint32_t kFewestActivations = 5;
  constexpr float kLeastStrength = 0.7f;
  return record.activation_count >= kFewestActivations && record.strength >= kLeastStrength &&
         record.level != Level::Identity;
}

void fix_levels(RecordTable& table, const TagTaxonomy& taxonomy) {
  for (const Slot slot : table.slots()) {
    const Record& record = table.at(slot);
    if (record.level == Level::Identity && !may_stay_identity(record, taxonomy))
      table.touch(slot).level = Level::Domain;
  }
}

ReflectReport reflect_cautiously(RecordTable& table) {
  const std::vector<Slot> faded = faded_slots(table);
  table.remove(faded, InboundLinks::Keep);

  ReflectReport report{.archived = faded.size()};
  for (const Slot slot : table.slots()) {
    const Record& record = table.at(slot);
    if (!is_ready_for_promotion(record) || !passes_promotion_guard(record)) continue;
    table.touch(slot).level = promoted(record.level);
    ++report.promoted;
  }
  return report;
}

ReflectReport reflect_freely(RecordTable& table) {
  const std::vector<Slot> faded = faded_slots(table);
  ReflectReport report{.archived = faded.size()};
  std::vector<Record> risen;
  for (const Record* record : table.records()) {
    Level level = record->level;
    if (is_ready_for_promotion(*record)) level = promoted(level);
    if (is_strong_hub(*record)) level = promoted(level);
    if (level == record->level) continue;
    report.promoted += index_of(level) - index_of(record->level);
    risen.emplace_back(*record).level = level;
  }
  table.remove(faded, InboundLinks::Keep, std::move(risen));
  return report;
}

}  // namespace vesk
