#pragma once

#include "base/containers.h"
#include "record/draft.h"

// What the agent knows about its user. It is kept as one record, whose metadata are the facts and whose content
// spells them out.
namespace vesk {

// The record form of a first profile.
StoreRequest profile_request(const StringMap& facts);

// Writes the facts over those of a profile record. None is ever removed; an empty value only leaves the text.
void merge_profile_facts(Record& profile, const StringMap& facts);

}  // namespace vesk
