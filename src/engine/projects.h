#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "project/project.h"

// Adding to a project and reading it. A research project gets its anchor record when it is first used in either way.
namespace vesk {

// Each gives the new member's id, and throws when there is no such project.
std::string store_project_note(EngineState& engine, std::string_view project_id, std::string content,
                               std::optional<StringMap> metadata);
std::string store_project_task(EngineState& engine, std::string_view project_id, std::string content,
                               std::optional<std::string> due_date, std::optional<StringMap> metadata);
std::string store_project_todo(EngineState& engine, std::string_view project_id, std::string content,
                               std::optional<StringMap> metadata);

// To be called, with no lock held, before collect_project_records. It never throws: a project whose anchor could not
// be written is simply not found there.
void prepare_project_for_reading(EngineState& engine, std::string_view project_id);

// Nothing when the record is missing or names no project.
std::optional<std::string> project_id_of(const EngineState& engine, std::string_view record_id);

template <auto Build>
using ProjectView = std::optional<std::invoke_result_t<decltype(Build), const RecordTable&, const ProjectRecords&>>;

// `Build` is one of the functions of project/views.h. Both give nothing when there is no such project.
template <auto Build>
ProjectView<Build> view_project(EngineState& engine, std::string_view project_id) {
  prepare_project_for_reading(engine, project_id);
  const auto table = engine.records.read();
  const auto project = collect_project_records(*table, project_id);
  return project ? std::optional(Build(*table, *project)) : std::nullopt;
}

template <auto Build>
ProjectView<Build> view_project_of_record(EngineState& engine, std::string_view record_id) {
  const auto project_id = project_id_of(engine, record_id);
  return project_id ? view_project<Build>(engine, *project_id) : std::nullopt;
}

}  // namespace vesk
