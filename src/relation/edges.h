#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/record_table.h"

// The typed links between records, as lists of edges. A link that both of its records hold is listed once.
namespace vesk {

constexpr uint64_t kDefaultEdgeLimit = 32;

struct RelationEdge {
  std::string source_record_id;
  std::string target_record_id;
  std::string relation_type;
  float weight = 0;
  std::string namespace_name;
  bool structural = false;

  static constexpr TypeInfo kInfo =
      result_class("RelationEdge", "Public inspect shape for any explicit typed relation edge.");
  static constexpr auto fields() {
    return std::tuple{field("source_record_id", &RelationEdge::source_record_id),
                      field("target_record_id", &RelationEdge::target_record_id),
                      field("relation_type", &RelationEdge::relation_type),
                      field("weight", &RelationEdge::weight),
                      field("namespace", &RelationEdge::namespace_name),
                      field("structural", &RelationEdge::structural)};
  }
};

struct StructuralRelation {
  std::string source_record_id;
  std::string target_record_id;
  std::string relation_type;
  float weight = 0;
  std::string namespace_name;
  Strings evidence_record_ids;

  static constexpr TypeInfo kInfo =
      result_class("StructuralRelation", "Public inspect shape for deterministic structural relations.");
  static constexpr auto fields() {
    return std::tuple{field("source_record_id", &StructuralRelation::source_record_id),
                      field("target_record_id", &StructuralRelation::target_record_id),
                      field("relation_type", &StructuralRelation::relation_type),
                      field("weight", &StructuralRelation::weight),
                      field("namespace", &StructuralRelation::namespace_name),
                      field("evidence_record_ids", &StructuralRelation::evidence_record_ids)};
  }
};

struct RelationDigest {
  std::string anchor_record_id;
  std::string namespace_name;
  Strings anchor_tags;
  std::string anchor_content;
  uint64_t relation_count = 0;
  uint64_t structural_relations = 0;
  uint64_t non_structural_relations = 0;
  Counts relation_types;
  Strings linked_record_ids;
  std::vector<RelationEdge> edges;

  static constexpr TypeInfo kInfo =
      result_class("RelationDigest", "Combined inspect object for one record and its direct typed-relation corridor.");
  static constexpr auto fields() {
    return std::tuple{field("anchor_record_id", &RelationDigest::anchor_record_id),
                      field("namespace", &RelationDigest::namespace_name),
                      field("anchor_tags", &RelationDigest::anchor_tags),
                      field("anchor_content", &RelationDigest::anchor_content),
                      field("relation_count", &RelationDigest::relation_count),
                      field("structural_relations", &RelationDigest::structural_relations),
                      field("non_structural_relations", &RelationDigest::non_structural_relations),
                      field("relation_types", &RelationDigest::relation_types),
                      field("linked_record_ids", &RelationDigest::linked_record_ids),
                      field("edges", &RelationDigest::edges)};
  }
};

// Whether the system itself maintains links of this type.
bool is_structural_type(std::string_view relation_type);

std::vector<RelationEdge> list_relations(const RecordTable& table, std::optional<uint64_t> limit);
std::vector<RelationEdge> list_relations_of(const RecordTable& table, std::string_view record_id,
                                            std::optional<uint64_t> limit);

std::vector<StructuralRelation> list_structural_relations(const RecordTable& table, std::optional<uint64_t> limit);
std::vector<StructuralRelation> list_structural_relations_of(const RecordTable& table, std::string_view record_id,
                                                             std::optional<uint64_t> limit);

std::optional<RelationDigest> build_relation_digest(const RecordTable& table, std::string_view record_id,
                                                    std::optional<uint64_t> limit);

}  // namespace vesk
