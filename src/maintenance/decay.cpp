#include "maintenance/decay.h"

#include "base/number.h"
#include "record/conventions.h"
#include "record/route_state.h"

namespace vesk {
namespace {

constexpr float kFadedBelow = 0.05f;
constexpr float kLinkRetention = 0.99f;

void weaken_links(Links& links) {
  links.erase_if([](const Link& link) { return link.weight < kFadedBelow; });
  for (Link& link : links) link.weight *= kLinkRetention;
}

}  // namespace

float usage_decay_factor(const Record& record) {
  constexpr float kMaxRetention = 0.999f;
  constexpr float kActivationsForMaxRetention = 10.0f;
  constexpr float kSalienceBonus = 0.03f;

  const float base = decay_rate(record.level);
  const float use = std::min(static_cast<float>(record.activation_count) / kActivationsForMaxRetention, 1.0f);
  const float retention = std::min(kMaxRetention, base + (kMaxRetention - base) * use);
  return std::min(kMaxRetention, retention + kSalienceBonus * clamp_unit(record.salience));
}

float route_state_decay_factor(const Record& record) {
  if (record.level == Level::Identity) return 1.0f;
  switch (route_state_class_of(record)) {
    case RouteStateClass::Candidate: return 0.8f;
    case RouteStateClass::EvidenceDebt: return 0.9f;
    case RouteStateClass::Confirmed: return 0.98f;
    case RouteStateClass::Refuted: break;
  }
  return 1.0f;
}

bool is_live(const Record& record) { return record.strength >= kFadedBelow; }

bool has_faded(const Record& record, float strength) {
  return strength < kFadedBelow && record.level != Level::Identity && !record.has_tag(tags::kConsequenceRefute);
}

std::vector<Slot> slots_about_to_fade(const RecordTable& table, DecayFactor factor) {
  std::vector<Slot> fading = table.slots();
  std::erase_if(fading, [&](Slot slot) {
    const Record& record = table.at(slot);
    return !has_faded(record, record.strength * factor(record));
  });
  return fading;
}

uint64_t decay_records(RecordTable& table, DecayFactor factor) {
  const std::vector<Slot> fading = slots_about_to_fade(table, factor);
  table.remove(fading, InboundLinks::Keep);

  for (const Slot slot : table.slots()) {
    RecordState& record = table.touch(slot);
    record.strength *= factor(table.at(slot));
    weaken_links(record.links);
  }
  return fading.size();
}

uint64_t decay_and_demote(RecordTable& table, DecayFactor factor) {
  const std::vector<Slot> fading = slots_about_to_fade(table, factor);
  std::vector<Record> faded = copies_of(table.records_at(fading));
  for (Record& record : faded) record.strength *= factor(record);
  table.replace(std::move(faded));
  table.demote(fading);

  for (const Slot slot : table.slots()) table.touch(slot).strength *= factor(table.at(slot));
  return fading.size();
}

}  // namespace vesk
