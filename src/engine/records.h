#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_state.h"

// Reading and changing one record by its id. A missing record gives nothing, or false.
namespace vesk {

std::optional<Record> get_record(const EngineState& engine, std::string_view id);

// The fields to replace. None of the store's checks applies, except that of the source type.
struct RecordUpdate {
  std::optional<std::string> content;
  std::optional<Level> level;
  std::optional<Strings> tags;
  std::optional<float> strength;
  std::optional<StringMap> metadata;
  std::optional<std::string> source_type;
};

// The result lacks the structural links that the update brings about.
std::optional<Record> update_record(EngineState& engine, std::string_view id, const RecordUpdate& update);

bool delete_record(EngineState& engine, std::string_view id);

// Links two records of one namespace both ways. Throws when either is missing.
void connect_records(EngineState& engine, std::string_view id_a, std::string_view id_b, std::optional<float> weight,
                     std::optional<std::string_view> relationship);

// Cuts the links that would cross over. Also gives nothing when the namespace is not valid.
std::optional<Record> move_record(EngineState& engine, std::string_view id, std::string_view target);

std::optional<Record> mark_record_salience(EngineState& engine, std::string_view id, float salience,
                                           std::optional<std::string_view> reason);

// The new level. Also gives nothing for a record that is already at Identity.
std::optional<Level> promote_record(EngineState& engine, std::string_view id);

}  // namespace vesk
