#include "record/links.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/json_reader.h"
#include "base/json_writer.h"

namespace vesk {
namespace {

// JSON cannot hold a NaN, so it is free to mark a link whose type was read before its weight.
constexpr float kWeightNotRead = std::numeric_limits<float>::quiet_NaN();

}  // namespace

size_t Links::position_of(std::string_view target) const {
  if (links_.empty() || links_.back().target() < target) return links_.size();
  return static_cast<size_t>(std::ranges::lower_bound(links_, target, {}, &Link::target) - links_.begin());
}

const Link* Links::find(std::string_view target) const {
  const size_t position = position_of(target);
  return position < links_.size() && links_[position].target() == target ? &links_[position] : nullptr;
}

Link& Links::find_or_add(std::string_view target) {
  const auto place = links_.begin() + static_cast<std::ptrdiff_t>(position_of(target));
  if (place != links_.end() && place->target() == target) return *place;
  return *links_.insert(place, Link(target));
}

bool Links::erase(std::string_view target) {
  const Link* link = find(target);
  if (link) links_.erase(links_.begin() + (link - links_.data()));
  return link != nullptr;
}

void write_json(JsonWriter& writer, LinkWeights<const Links> weights) {
  writer.begin_object();
  for (const Link& link : *weights.links) {
    writer.key(link.target());
    writer.number(link.weight);
  }
  writer.end_object();
}

void write_json(JsonWriter& writer, LinkTypes<const Links> types) {
  writer.begin_object();
  for (const Link& link : *types.links) {
    const auto type = link.type();
    if (!type) continue;
    writer.key(link.target());
    writer.string(*type);
  }
  writer.end_object();
}

void read_json(JsonReader& reader, LinkWeights<Links> weights) {
  reader.begin_object();
  while (const auto target = reader.next_key()) {
    Link& link = weights.links->find_or_add(*target);
    link.weight = reader.float32();
  }
}

void read_json(JsonReader& reader, LinkTypes<Links> types) {
  reader.begin_object();
  while (const auto target = reader.next_key()) {
    const size_t count = types.links->size();
    Link& link = types.links->find_or_add(*target);
    if (types.links->size() > count) link.weight = kWeightNotRead;
    link.set_type(reader.string());
  }
}

void finish_reading(Links& links) {
  links.erase_if([](const Link& link) { return std::isnan(link.weight); });
  links.shrink_to_fit();
}

}  // namespace vesk
