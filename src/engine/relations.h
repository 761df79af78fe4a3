#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "relation/edges.h"
#include "relation/entity_graph.h"

// Making typed relations. The views of them are queries of relation/, run through read_locked.
namespace vesk {

// Links two records of one namespace both ways. A strong link between two entities' records links their anchors too.
RelationEdge link_records(EngineState& engine, std::string_view source_id, std::string_view target_id,
                          std::string_view relation_type, std::optional<float> weight);

// Links the two entities' anchors.
EntityRelationEdge link_entities_core(EngineState& engine, std::string_view source_entity_id,
                                      std::string_view target_entity_id, std::string_view relation_type,
                                      std::optional<float> weight);

// Returns the id of the new record.
std::string store_family_person(EngineState& engine, std::string_view relation_type, std::string content,
                                std::optional<StringMap> metadata, std::optional<std::string> namespace_name);

}  // namespace vesk
