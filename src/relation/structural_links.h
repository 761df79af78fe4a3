#pragma once

#include "table/record_edits.h"

namespace vesk {

constexpr float kFamilyLinkWeight = 0.95f;
constexpr float kProjectLinkWeight = 0.92f;

// Drafts the links that the system itself maintains in the subject's namespace: between the user profile and the
// user's relatives, and between a project's anchor and its members. Of several profiles, or several anchors of one
// project, the oldest is the hub.
//
// `subject` is the subject of the edits, so its links are written in the same step as it is. Only it and the records
// that the table calls unsettled are looked at; once the edits are written, call RecordTable::settle_structure.
void link_structural_relations(RecordEdits& edits, const Record& subject);

// Gives a live record a new version, and writes the structural links that this brings about in the same step.
void replace_with_structural_links(RecordTable& table, Record record);

}  // namespace vesk
