#pragma once

#include <optional>
#include <string>

#include "record/record.h"
#include "record/taxonomy.h"
#include "record/trust.h"

namespace vesk {

// What a caller asks to have stored. An absent value takes its default.
struct StoreRequest {
  std::string content;
  std::optional<Level> level;
  std::optional<Strings> tags;
  std::optional<bool> pin;
  std::optional<std::string> content_type;
  std::optional<std::string> source_type;
  std::optional<StringMap> metadata;
  std::optional<bool> deduplicate;
  std::optional<std::string> caused_by_id;
  std::optional<std::string> channel;
  std::optional<bool> auto_promote;
  std::optional<std::string> namespace_name;
  std::optional<std::string> semantic_type;
};

// Throws when the request may not be stored. Otherwise gives its record, with the tags for sensitive content and the
// provenance metadata, but as yet without an id, a time or links.
Record draft_record(const StoreRequest& request, const TagTaxonomy& taxonomy);

// Adds the base trust of the source, which only the trust configuration knows.
void add_source_trust(Record& record, const std::optional<std::string>& channel, const TrustConfig& trust);

}  // namespace vesk
