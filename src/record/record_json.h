#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_writer.h"
#include "record/record.h"

// The one form in which records are logged, snapshotted and exported.
namespace vesk {

// Appends the compact form.
void write_record_json(std::string& out, const Record& record);
std::string write_record_json_stream(std::span<const Record* const> records, JsonStyle style = {});

Record read_record_json(std::string_view text);
std::vector<Record> read_record_json_stream(std::string_view text);

}  // namespace vesk
