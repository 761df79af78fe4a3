#include "maintenance/descriptor_keys.h"

#include "base/text.h"
#include "table/record_table.h"

namespace vesk {
namespace {

constexpr size_t kMostDescriptorKeys = 4;

void add_term(StringSet& terms, std::string_view text) {
  std::string term = normalize_term(text);
  if (!term.empty()) terms.insert(std::move(term));
}

}  // namespace

Strings record_descriptor_keys(const RecordTable& table, std::span<const std::string> record_ids) {
  StringSet terms;
  for (const std::string& id : record_ids) {
    const Record* record = table.find(id);
    if (!record) continue;
    for (const std::string& tag : record->tags) add_term(terms, tag);
    add_term(terms, record->content_type);
    add_term(terms, record->semantic_type);
  }
  Strings keys(terms.begin(), terms.end());
  keep_first(keys, kMostDescriptorKeys);
  return keys;
}

}  // namespace vesk
