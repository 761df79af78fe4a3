#include "base/json.h"

#include <bitset>

namespace vesk {
namespace {

using Fields = std::span<const JsonFieldReader>;

// Our own files list the keys in field order, so the search starts where the last one ended.
std::optional<size_t> find_field(Fields fields, std::string_view key, size_t likely) {
  if (likely < fields.size() && fields[likely].name == key) return likely;
  const auto found = std::ranges::find(fields, key, &JsonFieldReader::name);
  if (found == fields.end()) return std::nullopt;
  return found - fields.begin();
}

void read_object_form(JsonReader& reader, Fields fields, void* object) {
  std::bitset<64> seen;
  size_t likely = 0;
  reader.begin_object();
  while (const auto key = reader.next_key()) {
    const auto index = find_field(fields, *key, likely);
    if (!index) {
      reader.skip_value();
      continue;
    }
    if (seen[*index]) reader.fail(fmt::format("duplicate field `{}`", *key));
    seen[*index] = true;
    fields[*index].read(reader, object);
    likely = *index + 1;
  }
  for (size_t index = 0; index < fields.size(); ++index) {
    if (!seen[index] && fields[index].required_as_key) {
      reader.fail(fmt::format("missing field `{}`", fields[index].name));
    }
  }
}

void read_array_form(JsonReader& reader, std::string_view type_name, Fields fields, void* object) {
  size_t count = 0;
  reader.begin_array();
  for (; reader.next_element(); ++count) {
    if (count == fields.size()) reader.fail("trailing characters");
    fields[count].read(reader, object);
  }
  if (std::ranges::any_of(fields.subspan(count), &JsonFieldReader::required_as_element)) {
    reader.fail(fmt::format("invalid length {}, expected struct {} with {} element{}", count, type_name, fields.size(),
                            fields.size() == 1 ? "" : "s"));
  }
}

}  // namespace

void read_json_fields(JsonReader& reader, std::string_view type_name, Fields fields, void* object) {
  switch (reader.peek()) {
    case JsonKind::Object: return read_object_form(reader, fields, object);
    case JsonKind::Array: return read_array_form(reader, type_name, fields, object);
    default: reader.refuse_value(fmt::format("struct {}", type_name));
  }
}

}  // namespace vesk
