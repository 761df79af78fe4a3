#include "relation/family.h"

#include "base/error.h"
#include "base/text.h"
#include "record/conventions.h"

namespace vesk {
namespace {

std::optional<std::string_view> preferred_profile_namespace(const RecordTable& table) {
  std::optional<std::string_view> preferred;
  for (const auto& [name, slots] : table.labels().by_role(Role::Profile).lists()) {
    if (!preferred || is_preferred_namespace(name, *preferred)) preferred = name;
  }
  return preferred;
}

std::optional<FamilyRelationMember> member_behind(const RecordTable& table, const Link& link) {
  const std::string_view type = link.type().value_or("");
  const Record* member = is_family_type(type) ? table.find(link.target()) : nullptr;
  if (!member) return std::nullopt;
  return FamilyRelationMember{member->id, std::string(type), link.weight, member->tags, member->content};
}

bool has_text(const StringMap& metadata, std::string_view key) {
  const std::string* value = find_value(metadata, key);
  return value && !trim(*value).empty();
}

void name_the_entity(StringMap& metadata, std::string_view relation_type, std::string_view content) {
  if (has_text(metadata, keys::kEntityId)) return;
  std::string slug = normalize_term(has_text(metadata, "name") ? metadata["name"] : content);
  std::ranges::replace(slug, ' ', '-');
  if (!slug.empty()) metadata[std::string(keys::kEntityId)] = fmt::format("person:{}:{}", relation_type, slug);
}

}  // namespace

const Record* find_profile_record(const RecordTable& table, std::optional<std::string_view> namespace_name) {
  if (!namespace_name) namespace_name = preferred_profile_namespace(table);
  if (!namespace_name) return nullptr;
  return oldest_of(table.records_at(table.labels().with_role(Role::Profile, *namespace_name)));
}

std::optional<FamilyGraphSnapshot> build_family_graph(const RecordTable& table,
                                                      std::optional<std::string_view> namespace_name) {
  const Record* profile = find_profile_record(table, namespace_name);
  if (!profile) return std::nullopt;

  FamilyGraphSnapshot graph{profile->namespace_name, profile->id};
  for (const Link& link : profile->links) {
    auto member = member_behind(table, link);
    if (!member) continue;
    ++graph.relation_types[member->relation_type];
    graph.members.push_back(std::move(*member));
  }
  std::ranges::stable_sort(graph.members, {}, &FamilyRelationMember::relation_type);  // The links came by id.
  graph.relation_count = graph.members.size();
  return graph;
}

std::optional<FamilyGraphSnapshot> family_graph_for_record(const RecordTable& table, std::string_view record_id) {
  const Record* record = table.find(record_id);
  return record ? build_family_graph(table, record->namespace_name) : std::nullopt;
}

std::optional<PersonDigest> build_person_digest(const RecordTable& table, std::string_view record_id) {
  const Record* person = table.find(record_id);
  const Record* profile = person ? find_profile_record(table, person->namespace_name) : nullptr;
  const Link* link = profile ? profile->links.find(record_id) : nullptr;
  const auto member = link ? member_behind(table, *link) : std::nullopt;
  if (!member) return std::nullopt;
  return PersonDigest{profile->namespace_name, profile->id,  member->record_id, member->relation_type,
                      member->weight,          member->tags, member->content};
}

StoreRequest family_person_request(const RecordTable& table, std::string_view relation_type, std::string content,
                                   StringMap metadata, std::optional<std::string> namespace_name) {
  if (!is_family_type(relation_type)) fail("Invalid family relation type: {}", relation_type);

  metadata[std::string(keys::kFamilyRelation)] = relation_type;
  name_the_entity(metadata, relation_type, content);
  if (const Record* profile = find_profile_record(table, namespace_name)) {
    metadata["profile_record_id"] = profile->id;
    namespace_name = profile->namespace_name;
  }
  return {.content = std::move(content),
          .level = Level::Identity,
          .tags = Strings{"family"},
          .metadata = std::move(metadata),
          .deduplicate = false,
          .namespace_name = std::move(namespace_name)};
}

}  // namespace vesk
