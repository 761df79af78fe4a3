#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "record/record.h"

// The tags, metadata keys and link types that give a record a role known to more than one part of the system.
namespace vesk {

namespace tags {
constexpr std::string_view kUserProfile = "user-profile";
constexpr std::string_view kAgentPersona = "agent-persona";
constexpr std::string_view kResearchProject = "research-project";
constexpr std::string_view kResearchReport = "research-report";
constexpr std::string_view kProjectNote = "project-note";
constexpr std::string_view kScheduledTask = "scheduled-task";
constexpr std::string_view kTodoItem = "todo-item";
constexpr std::string_view kConsequenceUnit = "consequence-unit";
constexpr std::string_view kConsequenceSupport = "consequence-support";
constexpr std::string_view kConsequenceRefute = "consequence-refute";
constexpr std::string_view kConsequenceInconclusive = "consequence-inconclusive";
}  // namespace tags

namespace keys {
constexpr std::string_view kEntityId = "entity_id";
constexpr std::string_view kProjectId = "project_id";
constexpr std::string_view kProjectTopic = "project_topic";
constexpr std::string_view kProjectStatus = "project_status";
constexpr std::string_view kFamilyRelation = "family_relation";
constexpr std::string_view kSupersededBy = "superseded_by";
constexpr std::string_view kSalienceReason = "salience_reason";
constexpr std::string_view kDueDate = "due_date";
constexpr std::string_view kStatus = "status";
constexpr std::string_view kSituation = "cu_situation";
constexpr std::string_view kAction = "cu_action";
}  // namespace keys

namespace link_types {
constexpr std::string_view kCausal = "causal";
constexpr std::string_view kAssociative = "associative";
constexpr std::string_view kCoactivation = "coactivation";
constexpr std::string_view kBelongsToProject = "belongs_to_project";
constexpr std::string_view kFamilyPrefix = "family.";
}  // namespace link_types

inline bool is_family_type(std::string_view link_type) { return link_type.starts_with(link_types::kFamilyPrefix); }

// How the record's subject is related to the user, such as "family.mother": by its metadata, or else by a phrase
// such as "my mom" in its content.
std::optional<std::string_view> family_relation_of(const Record& record);

bool is_consequence_unit(const Record& record);
// Equal for pairs that differ only in surrounding white space and ASCII case.
std::string consequence_pair_key(std::string_view situation, std::string_view action);
// Nothing for a record that is not a consequence unit.
std::optional<std::string> consequence_pair_key(const Record& record);

}  // namespace vesk
