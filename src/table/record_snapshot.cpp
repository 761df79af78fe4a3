#include "table/record_snapshot.h"

#include "record/conventions.h"

namespace vesk {
namespace {

// Member by member, because copying the links and the metadata would take most of the time.
Record copy_for_layers(const Record& record) {
  Record copy;
  copy.id = record.id;
  copy.content = record.content;
  copy.level = record.level;
  copy.strength = record.strength;
  copy.activation_count = record.activation_count;
  copy.created_at = record.created_at;
  copy.last_activated = record.last_activated;
  copy.tags = record.tags;
  copy.content_type = record.content_type;
  copy.caused_by_id = record.caused_by_id;
  copy.namespace_name = record.namespace_name;
  copy.source_type = record.source_type;
  copy.semantic_type = record.semantic_type;
  copy.activation_velocity = record.activation_velocity;
  copy.salience = record.salience;
  copy.confidence = record.confidence;
  copy.support_mass = record.support_mass;
  copy.conflict_mass = record.conflict_mass;
  copy.volatility = record.volatility;
  for (const Link& link : record.links) {
    if (link.type() == link_types::kCausal) copy.links.find_or_add(link.target()) = link;
  }
  return copy;
}

}  // namespace

RecordSnapshot::RecordSnapshot(const RecordTable& table) {
  records_.reserve(table.size());  // The map points into this list.
  by_id_.reserve(table.size());
  for (const Slot slot : table.slots_by_age()) {
    const Record& copy = records_.emplace_back(copy_for_layers(table.at(slot)));
    by_id_.emplace(copy.id, &copy);
    indexed_bits_.push_back(table.indexed_general_bits(slot));
  }
}

const Record* RecordSnapshot::find(std::string_view id) const {
  const auto* found = find_value(by_id_, id);
  return found ? *found : nullptr;
}

SharedSdrBits RecordSnapshot::bits_of(const Record& record) const {
  const SharedSdrBits& indexed = indexed_bits_[static_cast<size_t>(&record - records_.data())];
  return indexed ? indexed : std::make_shared<const SdrBits>(encode_sdr(record.content));
}

}  // namespace vesk
