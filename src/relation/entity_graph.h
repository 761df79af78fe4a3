#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "relation/entity.h"

// Views of an entity and of the entities that its records are linked to. An unknown id gives nothing.
namespace vesk {

struct EntityDigest {
  std::string entity_id;
  std::string namespace_name;
  Strings record_ids;
  uint64_t relation_count = 0;
  Counts tags;
  Counts levels;

  static constexpr TypeInfo kInfo =
      result_class("EntityDigest", "Deterministic aggregate for all records carrying the same local entity id.");
  static constexpr auto fields() {
    return std::tuple{field("entity_id", &EntityDigest::entity_id),
                      field("namespace", &EntityDigest::namespace_name),
                      field("record_ids", &EntityDigest::record_ids),
                      field("relation_count", &EntityDigest::relation_count),
                      field("tags", &EntityDigest::tags),
                      field("levels", &EntityDigest::levels)};
  }
};

struct EntityRelationEdge {
  std::string source_entity_id;
  std::string target_entity_id;
  std::string relation_type;
  float weight = 0;
  std::string namespace_name;
  std::string source_record_id;
  std::string target_record_id;

  static constexpr TypeInfo kInfo =
      result_class("EntityRelationEdge", "Deterministic typed edge between two local entities.");
  static constexpr auto fields() {
    return std::tuple{field("source_entity_id", &EntityRelationEdge::source_entity_id),
                      field("target_entity_id", &EntityRelationEdge::target_entity_id),
                      field("relation_type", &EntityRelationEdge::relation_type),
                      field("weight", &EntityRelationEdge::weight),
                      field("namespace", &EntityRelationEdge::namespace_name),
                      field("source_record_id", &EntityRelationEdge::source_record_id),
                      field("target_record_id", &EntityRelationEdge::target_record_id)};
  }
};

struct EntityGraphNeighbor {
  std::string entity_id;
  std::string anchor_record_id;
  uint64_t record_count = 0;
  uint64_t relation_count = 0;
  Counts relation_types;
  float strongest_weight = 0;

  static constexpr TypeInfo kInfo =
      result_class("EntityGraphNeighbor", "One neighbor row in a deterministic entity graph snapshot.");
  static constexpr auto fields() {
    return std::tuple{field("entity_id", &EntityGraphNeighbor::entity_id),
                      field("anchor_record_id", &EntityGraphNeighbor::anchor_record_id),
                      field("record_count", &EntityGraphNeighbor::record_count),
                      field("relation_count", &EntityGraphNeighbor::relation_count),
                      field("relation_types", &EntityGraphNeighbor::relation_types),
                      field("strongest_weight", &EntityGraphNeighbor::strongest_weight)};
  }
};

struct EntityGraphDigest {
  EntityDigest entity;
  std::string anchor_record_id;
  uint64_t neighbor_count = 0;
  Counts relation_types;
  std::vector<EntityGraphNeighbor> neighbors;
  std::vector<EntityRelationEdge> edges;

  static constexpr TypeInfo kInfo =
      result_class("EntityGraphDigest", "Combined inspect object for one entity and its direct entity neighbors.");
  static constexpr auto fields() {
    return std::tuple{field("entity", &EntityGraphDigest::entity),
                      field("anchor_record_id", &EntityGraphDigest::anchor_record_id),
                      field("neighbor_count", &EntityGraphDigest::neighbor_count),
                      field("relation_types", &EntityGraphDigest::relation_types),
                      field("neighbors", &EntityGraphDigest::neighbors),
                      field("edges", &EntityGraphDigest::edges)};
  }
};

std::optional<EntityDigest> build_entity_digest(const RecordTable& table, std::string_view entity_id);
std::optional<EntityDigest> entity_digest_for_record(const RecordTable& table, std::string_view record_id);

// The strongest link for each other entity and relation type, strongest first.
std::vector<EntityRelationEdge> build_entity_relations(const RecordTable& table, std::string_view entity_id,
                                                       std::optional<uint64_t> limit);

std::optional<EntityGraphDigest> build_entity_graph_digest(const RecordTable& table, std::string_view entity_id,
                                                           std::optional<uint64_t> limit);
std::optional<EntityGraphDigest> entity_graph_digest_for_record(const RecordTable& table, std::string_view record_id,
                                                                std::optional<uint64_t> limit);

// The graph digests of the strongest neighbours that have a relation type beginning with `type_prefix`.
std::vector<EntityGraphDigest> entity_graph_neighbors(const RecordTable& table, std::string_view entity_id,
                                                      std::optional<uint64_t> top_n, std::optional<float> min_weight,
                                                      std::optional<std::string_view> type_prefix,
                                                      std::optional<uint64_t> edge_limit);

// The entities that the edges of build_entity_relations lead to.
std::vector<Entity> linked_entities(const RecordTable& table, const Entity& entity, std::optional<uint64_t> limit);

}  // namespace vesk
