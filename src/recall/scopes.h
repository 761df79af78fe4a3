#pragma once

#include <optional>
#include <string_view>

#include "table/record_table.h"

// The parts of the memory to which a recall can be confined. Each admits records of one namespace only, and throws
// when there is no such part.
namespace vesk {

Admit entity_scope(const RecordTable& table, std::string_view entity_id);
Admit entity_scope_of_record(const RecordTable& table, std::string_view record_id);
// The entity, and the entities to which its `limit` strongest relations lead.
Admit entity_graph_scope(const RecordTable& table, std::string_view entity_id, std::optional<uint64_t> limit);

// The record, and those at the other end of its first `limit` relations.
Admit relation_scope(const RecordTable& table, std::string_view record_id, std::optional<uint64_t> limit);

// The user profile with all of the relatives, and with one of them.
Admit family_scope(const RecordTable& table, std::optional<std::string_view> namespace_name);
Admit person_scope(const RecordTable& table, std::string_view record_id);

Admit project_scope(const RecordTable& table, std::string_view project_id);

}  // namespace vesk
