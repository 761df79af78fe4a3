#include "relation/edges.h"

#include "record/conventions.h"

namespace vesk {
namespace {

enum class Types { All, Structural };
enum class Viewpoint { WholeMemory, OneRecord };

// Structural edges start at their hub. Nothing when neither record is one, or both are.
std::optional<bool> hub_is_target(const Record& source, const Record& target, std::string_view type) {
  if (!is_structural_type(type)) return std::nullopt;
  const std::string_view hub_tag = is_family_type(type) ? tags::kUserProfile : tags::kResearchProject;
  if (source.has_tag(hub_tag) == target.has_tag(hub_tag)) return std::nullopt;
  return target.has_tag(hub_tag);
}

RelationEdge edge_of(const Record& source, const Record& target, const Link& link, Viewpoint viewpoint) {
  const std::string_view type = link.type().value_or("");
  const bool mirrors_a_smaller_id =
      viewpoint == Viewpoint::WholeMemory && target.id < source.id && connection_type_of(target, source.id) == type;
  RelationEdge edge{
      source.id, target.id, std::string(type), link.weight, source.namespace_name, is_structural_type(type)};
  if (hub_is_target(source, target, type).value_or(mirrors_a_smaller_id)) {
    std::swap(edge.source_record_id, edge.target_record_id);
  }
  return edge;
}

std::vector<RelationEdge> collect_relation_edges(const RecordTable& table, const std::vector<const Record*>& sources,
                                                 Viewpoint viewpoint, Types types, std::optional<uint64_t> limit) {
  std::vector<RelationEdge> edges;
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  for (const Record* source : sources) {
    for (const Link& link : source->links) {
      if (edges.size() >= limit.value_or(kDefaultEdgeLimit)) return edges;
      const auto type = link.type();
      if (!type || (types == Types::Structural && !is_structural_type(*type))) continue;
      const Record* target = table.find(link.target());
      if (!target) continue;
      RelationEdge edge = edge_of(*source, *target, link, viewpoint);
      if (seen.emplace(edge.source_record_id, edge.target_record_id, *type).second) edges.push_back(std::move(edge));
    }
  }
  return edges;
}

std::vector<RelationEdge> all_edges(const RecordTable& table, Types types, std::optional<uint64_t> limit) {
  return collect_relation_edges(table, table.records_by_age(), Viewpoint::WholeMemory, types, limit);
}

std::vector<RelationEdge> edges_of(const RecordTable& table, std::string_view record_id, Types types,
                                   std::optional<uint64_t> limit) {
  const Record* record = table.find(record_id);
  if (!record) return {};
  return collect_relation_edges(table, {record}, Viewpoint::OneRecord, types, limit);
}

std::vector<StructuralRelation> as_structural(const std::vector<RelationEdge>& edges) {
  std::vector<StructuralRelation> relations;
  relations.reserve(edges.size());
  for (const RelationEdge& edge : edges) {
    relations.push_back(
        {edge.source_record_id, edge.target_record_id, edge.relation_type, edge.weight, edge.namespace_name});
  }
  return relations;
}

}  // namespace

bool is_structural_type(std::string_view relation_type) {
  return is_family_type(relation_type) || relation_type == link_types::kBelongsToProject;
}

std::vector<RelationEdge> list_relations(const RecordTable& table, std::optional<uint64_t> limit) {
  return all_edges(table, Types::All, limit);
}

std::vector<RelationEdge> list_relations_of(const RecordTable& table, std::string_view record_id,
                                            std::optional<uint64_t> limit) {
  return edges_of(table, record_id, Types::All, limit);
}

std::vector<StructuralRelation> list_structural_relations(const RecordTable& table, std::optional<uint64_t> limit) {
  return as_structural(all_edges(table, Types::Structural, limit));
}

std::vector<StructuralRelation> list_structural_relations_of(const RecordTable& table, std::string_view record_id,
                                                             std::optional<uint64_t> limit) {
  return as_structural(edges_of(table, record_id, Types::Structural, limit));
}

std::optional<RelationDigest> build_relation_digest(const RecordTable& table, std::string_view record_id,
                                                    std::optional<uint64_t> limit) {
  const Record* record = table.find(record_id);
  if (!record) return std::nullopt;

  RelationDigest digest{record->id, record->namespace_name, record->tags, record->content};
  digest.edges = list_relations_of(table, record_id, limit);
  digest.relation_count = digest.edges.size();
  for (const RelationEdge& edge : digest.edges) {
    ++digest.relation_types[edge.relation_type];
    ++(edge.structural ? digest.structural_relations : digest.non_structural_relations);
    digest.linked_record_ids.push_back(edge.source_record_id == record_id ? edge.target_record_id
                                                                          : edge.source_record_id);
  }
  return digest;
}

}  // namespace vesk
