#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/draft.h"
#include "table/record_table.h"

// The user's family: the records to which the user profile has a link of a type that begins with "family.".
namespace vesk {

struct FamilyRelationMember {
  std::string record_id;
  std::string relation_type;
  float weight = 0;
  Strings tags;
  std::string content;

  static constexpr TypeInfo kInfo =
      result_class("FamilyRelationMember", "One inspect row in a deterministic self/family graph.");
  static constexpr auto fields() {
    return std::tuple{field("record_id", &FamilyRelationMember::record_id),
                      field("relation_type", &FamilyRelationMember::relation_type),
                      field("weight", &FamilyRelationMember::weight), field("tags", &FamilyRelationMember::tags),
                      field("content", &FamilyRelationMember::content)};
  }
};

struct FamilyGraphSnapshot {
  std::string namespace_name;
  std::string profile_record_id;
  uint64_t relation_count = 0;
  Counts relation_types;
  std::vector<FamilyRelationMember> members;

  static constexpr TypeInfo kInfo =
      result_class("FamilyGraphSnapshot", "Inspect-friendly snapshot of deterministic self/family relations.");
  static constexpr auto fields() {
    return std::tuple{field("namespace", &FamilyGraphSnapshot::namespace_name),
                      field("profile_record_id", &FamilyGraphSnapshot::profile_record_id),
                      field("relation_count", &FamilyGraphSnapshot::relation_count),
                      field("relation_types", &FamilyGraphSnapshot::relation_types),
                      field("members", &FamilyGraphSnapshot::members)};
  }
};

struct PersonDigest {
  std::string namespace_name;
  std::string profile_record_id;
  std::string person_record_id;
  std::string relation_type;
  float weight = 0;
  Strings person_tags;
  std::string person_content;

  static constexpr TypeInfo kInfo =
      result_class("PersonDigest", "Deterministic inspect object for one linked person inside the family graph.");
  static constexpr auto fields() {
    return std::tuple{field("namespace", &PersonDigest::namespace_name),
                      field("profile_record_id", &PersonDigest::profile_record_id),
                      field("person_record_id", &PersonDigest::person_record_id),
                      field("relation_type", &PersonDigest::relation_type),
                      field("weight", &PersonDigest::weight),
                      field("person_tags", &PersonDigest::person_tags),
                      field("person_content", &PersonDigest::person_content)};
  }
};

// The oldest profile of the namespace, or null. Without a namespace, that of "default" if it has one, else that of the
// smallest namespace that does.
const Record* find_profile_record(const RecordTable& table, std::optional<std::string_view> namespace_name);

std::optional<FamilyGraphSnapshot> build_family_graph(const RecordTable& table,
                                                      std::optional<std::string_view> namespace_name);
// The graph of the record's namespace, whether or not the record is part of it.
std::optional<FamilyGraphSnapshot> family_graph_for_record(const RecordTable& table, std::string_view record_id);
std::optional<PersonDigest> build_person_digest(const RecordTable& table, std::string_view record_id);

// The request that stores a relative where the profile is, marked so that the structural links and the entity views
// pick it up. Throws when the type is not a family relation.
StoreRequest family_person_request(const RecordTable& table, std::string_view relation_type, std::string content,
                                   StringMap metadata, std::optional<std::string> namespace_name);

}  // namespace vesk
