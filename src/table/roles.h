#pragma once

#include <array>
#include <optional>
#include <string>

#include "record/record.h"

namespace vesk {

// The ways in which operations look records up, so that none of them has to scan the table. A record has at most one
// key for each role.
enum class Role {
  Namespace,        // Every record, by its namespace.
  Entity,           // By the metadata entity_id.
  Project,          // Anchors and members alike, by the metadata project_id.
  ProjectAnchor,    // Those of them that are tagged as a research project.
  Profile,          // User profiles, by their namespace.
  FamilyMember,     // Records about a relative, by their namespace.
  ConsequencePair,  // Consequence units, by consequence_pair_key.
  Alias,            // By a vesk_id that is not the record's own id.
};

inline constexpr std::array kRoles{Role::Namespace, Role::Entity,       Role::Project,         Role::ProjectAnchor,
                                   Role::Profile,   Role::FamilyMember, Role::ConsequencePair, Role::Alias};

// Nothing when the record does not have the role.
std::optional<std::string> role_key(Role role, const Record& record);

// Whether records of this role are the centre of structural links, or take part in them at all.
constexpr bool is_hub(Role role) { return role == Role::Profile || role == Role::ProjectAnchor; }
constexpr bool is_structural(Role role) { return is_hub(role) || role == Role::Project || role == Role::FamilyMember; }

}  // namespace vesk
