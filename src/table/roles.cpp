#include "table/roles.h"

#include "record/conventions.h"

namespace vesk {
namespace {

std::optional<std::string> key_if(bool condition, std::optional<std::string_view> key) {
  if (!condition || !key) return std::nullopt;
  return std::string(*key);
}

}  // namespace

std::optional<std::string> role_key(Role role, const Record& record) {
  switch (role) {
    case Role::Namespace: return record.namespace_name;
    case Role::Entity: return key_if(true, record.metadata_value(keys::kEntityId));
    case Role::Project: return key_if(true, record.metadata_value(keys::kProjectId));
    case Role::ProjectAnchor:
      return key_if(record.has_tag(tags::kResearchProject), record.metadata_value(keys::kProjectId));
    case Role::Profile: return key_if(record.has_tag(tags::kUserProfile), record.namespace_name);
    case Role::FamilyMember: return key_if(family_relation_of(record).has_value(), record.namespace_name);
    case Role::ConsequencePair: return consequence_pair_key(record);
    case Role::Alias: return key_if(record.vesk_id != record.id, record.vesk_id);
  }
  return std::nullopt;
}

}  // namespace vesk
