#pragma once

#include <string_view>

#include "base/containers.h"
#include "record/record.h"

// The two ways in which concept discovery reads a record. Both give lower-case words, sorted and distinct.
namespace vesk {

// The words by which a concept is named, as they were written.
Strings naming_terms(std::string_view content);

// What beliefs are compared by: the words, stemmed and canonical so that "deployed" meets "deployments", and the tags.
Strings tokenize_terms(const Record& record);

}  // namespace vesk
