#include "storage/temporal_file.h"

#include "base/bytes.h"
#include "base/text.h"

namespace vesk {
namespace {

constexpr std::string_view kFileName = "temporal.bin";
constexpr std::string_view kTemporaryName = "temporal.tmp";
constexpr std::string_view kHeader = "TPL1\x01";

void put_text(std::string& out, std::string_view text) {
  put_number<uint64_t>(out, text.size());
  out += text;
}

std::string take_text(ByteReader& reader) {
  const std::string_view text = reader.bytes(reader.number<uint64_t>());
  if (!is_valid_utf8(text)) fail("invalid UTF-8");
  return std::string(text);
}

StringMap parse_texts(std::string_view bytes) {
  ByteReader reader(bytes);
  StringMap texts;
  if (reader.bytes(kHeader.size()) != kHeader) return texts;
  for (auto count = reader.number<uint64_t>(); count > 0; --count) {
    std::string id = take_text(reader);
    texts.insert_or_assign(std::move(id), take_text(reader));
  }
  return texts;
}

}  // namespace

StringMap read_temporal_texts(const Path& directory) {
  StringMap texts;
  ignore_error("no record depends on the file", [&] { texts = parse_texts(read_file(directory / kFileName)); });
  return texts;
}

void write_temporal_texts(const Path& directory, const StringMap& texts) {
  std::string bytes(kHeader);
  put_number<uint64_t>(bytes, texts.size());
  for (const auto& [id, text] : texts) {
    put_text(bytes, id);
    put_text(bytes, text);
  }
  FileReplacement file(directory / kFileName, directory / kTemporaryName);
  file.write(bytes);
  file.commit();
}

}  // namespace vesk
