#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "table/record_table.h"

namespace vesk {

// The records of one namespace that carry the same entity_id in their metadata. It points into the table.
struct Entity {
  std::string_view id;
  const Record* anchor;                // The record that stands for the entity in links and digests.
  std::vector<const Record*> records;  // The anchor among them.

  const std::string& namespace_name() const { return anchor->namespace_name; }
};

// When several namespaces know the id, "default" is taken if it is one of them, else the smallest.
std::optional<Entity> collect_entity_records(const RecordTable& table, std::string_view entity_id);

// The entity that a record belongs to, within the record's own namespace.
std::optional<Entity> entity_of(const RecordTable& table, const Record& record);
std::optional<Entity> entity_of(const RecordTable& table, std::string_view record_id);

}  // namespace vesk
