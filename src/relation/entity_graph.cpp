#include "relation/entity_graph.h"

#include "record/conventions.h"
#include "relation/edges.h"

namespace vesk {
namespace {

EntityDigest digest_of(const Entity& entity) {
  EntityDigest digest{std::string(entity.id), entity.namespace_name()};
  for (const Record* record : entity.records) {
    digest.record_ids.push_back(record->id);
    for (const Link& link : record->links) digest.relation_count += link.type() ? 1 : 0;
    for (const std::string& tag : record->tags) ++digest.tags[tag];
    ++digest.levels[std::string(display_name(record->level))];
  }
  std::ranges::sort(digest.record_ids);
  return digest;
}

// Of equally strong links, the one between the two anchors is the one that link_entities made.
bool joins_anchors(const RecordTable& table, const Entity& entity, const EntityRelationEdge& edge) {
  return edge.source_record_id == entity.anchor->id &&
         entity_of(table, edge.target_record_id).value().anchor->id == edge.target_record_id;
}

std::vector<EntityRelationEdge> links_to_other_entities(const RecordTable& table, const Entity& entity) {
  std::vector<EntityRelationEdge> edges;
  for (const Record* record : entity.records) {
    for (const Link& link : record->links) {
      const auto type = link.type();
      const Record* target = type ? table.find(link.target()) : nullptr;
      const auto other = target ? target->metadata_value(keys::kEntityId) : std::nullopt;
      if (!other || other == entity.id) continue;
      edges.push_back({std::string(entity.id), std::string(*other), std::string(*type), link.weight,
                       entity.namespace_name(), record->id, target->id});
    }
  }
  return edges;
}

std::vector<EntityRelationEdge> relations_of(const RecordTable& table, const Entity& entity,
                                             std::optional<uint64_t> limit) {
  std::map<std::pair<std::string, std::string>, EntityRelationEdge> strongest;
  for (const EntityRelationEdge& edge : links_to_other_entities(table, entity)) {
    const auto [entry, is_first] = strongest.try_emplace({edge.target_entity_id, edge.relation_type}, edge);
    EntityRelationEdge& kept = entry->second;
    if (is_first || kept.weight > edge.weight) continue;
    if (kept.weight < edge.weight || !joins_anchors(table, entity, kept)) kept = edge;
  }

  std::vector<EntityRelationEdge> edges;
  edges.reserve(strongest.size());
  for (auto& [key, edge] : strongest) edges.push_back(std::move(edge));
  sort_descending(edges, &EntityRelationEdge::weight);
  keep_first(edges, limit.value_or(kDefaultEdgeLimit));
  return edges;
}

// Each other entity once, in the namespace to which its strongest edge leads.
std::vector<Entity> targets_of(const RecordTable& table, const std::vector<EntityRelationEdge>& edges) {
  std::vector<Entity> targets;
  HashSet<std::string_view> seen;
  for (const EntityRelationEdge& edge : edges) {
    if (seen.insert(edge.target_entity_id).second) targets.push_back(entity_of(table, edge.target_record_id).value());
  }
  return targets;
}

EntityGraphNeighbor neighbor_row(const Entity& neighbor, const std::vector<EntityRelationEdge>& edges) {
  EntityGraphNeighbor row{std::string(neighbor.id), neighbor.anchor->id, neighbor.records.size()};
  for (const EntityRelationEdge& edge : edges) {
    if (edge.target_entity_id != neighbor.id) continue;
    ++row.relation_count;
    ++row.relation_types[edge.relation_type];
    row.strongest_weight = std::max(row.strongest_weight, edge.weight);
  }
  return row;
}

EntityGraphDigest graph_digest_of(const RecordTable& table, const Entity& entity, std::optional<uint64_t> limit) {
  EntityGraphDigest digest{digest_of(entity), entity.anchor->id};
  digest.edges = relations_of(table, entity, limit);
  for (const EntityRelationEdge& edge : digest.edges) ++digest.relation_types[edge.relation_type];
  // The order of the edges is already that of the rows: strongest first, then by entity id.
  for (const Entity& neighbor : targets_of(table, digest.edges))
    digest.neighbors.push_back(neighbor_row(neighbor, digest.edges));
  digest.neighbor_count = digest.neighbors.size();
  return digest;
}

bool has_type_with_prefix(const EntityGraphNeighbor& row, std::string_view prefix) {
  return std::ranges::any_of(row.relation_types,
                             [&](const auto& counted) { return counted.first.starts_with(prefix); });
}

}  // namespace

std::optional<EntityDigest> build_entity_digest(const RecordTable& table, std::string_view entity_id) {
  const auto entity = collect_entity_records(table, entity_id);
  return entity ? std::optional(digest_of(*entity)) : std::nullopt;
}

std::optional<EntityDigest> entity_digest_for_record(const RecordTable& table, std::string_view record_id) {
  const auto entity = entity_of(table, record_id);
  return entity ? std::optional(digest_of(*entity)) : std::nullopt;
}

std::vector<EntityRelationEdge> build_entity_relations(const RecordTable& table, std::string_view entity_id,
                                                       std::optional<uint64_t> limit) {
  const auto entity = collect_entity_records(table, entity_id);
  return entity ? relations_of(table, *entity, limit) : std::vector<EntityRelationEdge>();
}

std::optional<EntityGraphDigest> build_entity_graph_digest(const RecordTable& table, std::string_view entity_id,
                                                           std::optional<uint64_t> limit) {
  const auto entity = collect_entity_records(table, entity_id);
  return entity ? std::optional(graph_digest_of(table, *entity, limit)) : std::nullopt;
}

std::optional<EntityGraphDigest> entity_graph_digest_for_record(const RecordTable& table, std::string_view record_id,
                                                                std::optional<uint64_t> limit) {
  const auto entity = entity_of(table, record_id);
  return entity ? std::optional(graph_digest_of(table, *entity, limit)) : std::nullopt;
}

std::vector<EntityGraphDigest> entity_graph_neighbors(const RecordTable& table, std::string_view entity_id,
                                                      std::optional<uint64_t> top_n, std::optional<float> min_weight,
                                                      std::optional<std::string_view> type_prefix,
                                                      std::optional<uint64_t> edge_limit) {
  const auto base = build_entity_graph_digest(table, entity_id, edge_limit);
  if (!base) return {};

  std::vector<EntityGraphDigest> digests;
  for (const EntityGraphNeighbor& row : base->neighbors) {
    if (digests.size() == top_n) break;
    if (row.strongest_weight >= min_weight.value_or(0.0f) && has_type_with_prefix(row, type_prefix.value_or(""))) {
      digests.push_back(entity_graph_digest_for_record(table, row.anchor_record_id, edge_limit).value());
    }
  }
  return digests;
}

std::vector<Entity> linked_entities(const RecordTable& table, const Entity& entity, std::optional<uint64_t> limit) {
  return targets_of(table, relations_of(table, entity, limit));
}

}  // namespace vesk
