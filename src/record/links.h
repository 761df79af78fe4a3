#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/small_string.h"

namespace vesk {

class JsonReader;
class JsonWriter;

// One direction of a connection between two records. The target may no longer exist.
class Link {
 public:
  explicit Link(std::string_view target) : target_(target) {}

  std::string_view target() const { return target_.view(); }
  std::optional<std::string_view> type() const { return typed_ ? std::optional(type_.view()) : std::nullopt; }
  void set_type(std::string_view type) {
    type_ = SmallString(type);
    typed_ = true;
  }

  bool operator==(const Link&) const = default;

  float weight = 0;

 private:
  SmallString target_;
  SmallString type_;
  bool typed_ = false;
};

// A record's links: at most one to each target, in the order of the targets' ids.
class Links {
 public:
  size_t size() const { return links_.size(); }
  bool empty() const { return links_.empty(); }
  auto begin() const { return links_.begin(); }
  auto end() const { return links_.end(); }
  auto begin() { return links_.begin(); }
  auto end() { return links_.end(); }

  const Link* find(std::string_view target) const;
  // Adds an untyped link of weight 0 when there is none. The reference lasts until the list changes.
  Link& find_or_add(std::string_view target);
  // Returns whether there was such a link.
  bool erase(std::string_view target);
  template <class Predicate>
  void erase_if(Predicate predicate) {
    std::erase_if(links_, predicate);
  }
  void reserve(size_t count) { links_.reserve(count); }
  void shrink_to_fit() { links_.shrink_to_fit(); }

  bool operator==(const Links&) const = default;

 private:
  size_t position_of(std::string_view target) const;

  std::vector<Link> links_;
};

// JSON and Python show the links as two maps by target: all the weights, and the types that are set.
template <class MaybeConstLinks>
struct LinkWeights {
  MaybeConstLinks* links;
};

template <class MaybeConstLinks>
struct LinkTypes {
  MaybeConstLinks* links;
};

void write_json(JsonWriter& writer, LinkWeights<const Links> weights);
void write_json(JsonWriter& writer, LinkTypes<const Links> types);
void read_json(JsonReader& reader, LinkWeights<Links> weights);
void read_json(JsonReader& reader, LinkTypes<Links> types);
// The two maps may come in either order. After both, this drops the types whose target got no weight.
void finish_reading(Links& links);

}  // namespace vesk
