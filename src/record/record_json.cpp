#include "record/record_json.h"

#include "base/json.h"

namespace vesk {

void write_record_json(std::string& out, const Record& record) {
  JsonWriter writer(out);
  write_json(writer, record);
}

std::string write_record_json_stream(std::span<const Record* const> records, JsonStyle style) {
  std::string text;
  JsonWriter writer(text, style);
  writer.begin_array();
  for (const Record* record : records) write_json(writer, *record);
  writer.end_array();
  return text;
}

Record read_record_json(std::string_view text) { return from_json<Record>(text); }

std::vector<Record> read_record_json_stream(std::string_view text) { return from_json<std::vector<Record>>(text); }

}  // namespace vesk
