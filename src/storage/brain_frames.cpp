#include "storage/brain_frames.h"

#include <limits>
#include <vector>

#include "base/bytes.h"
#include "base/file_window.h"
#include "base/text.h"

namespace vesk {
namespace {

constexpr size_t kIdSize = 32;
constexpr size_t kDnaSize = 16;
constexpr size_t kReservedSize = 8;
constexpr size_t kFixedSize = 79;
constexpr size_t kMostBits = std::numeric_limits<uint16_t>::max();

constexpr float kPinnedWeight = 100.0f;
constexpr float kUnpinnedWeight = 1.0f;

struct FixedFields {
  std::string id;
  FrameTraits traits;
  uint16_t bit_count;
  uint32_t payload_size;
  bool sealed;

  uint64_t bits_size() const { return bit_count * sizeof(uint16_t); }
  uint64_t frame_size() const { return kFixedSize + bits_size() + payload_size; }
};

FixedFields read_fixed_fields(std::string_view bytes) {
  ByteReader reader(bytes);
  FixedFields fields;
  fields.id = lossy_utf8(unpadded(reader.bytes(kIdSize)));
  fields.traits.core = unpadded(reader.bytes(kDnaSize)) == dna(Level::Identity);
  reader.bytes(sizeof(double) + sizeof(float));  // The creation time and the strength, which the log has too.
  fields.traits.pinned = reader.number<float>() == kPinnedWeight;
  reader.bytes(kReservedSize);
  fields.bit_count = reader.number<uint16_t>();
  fields.payload_size = reader.number<uint32_t>();
  fields.sealed = reader.number<uint8_t>() == 1;
  return fields;
}

// Frames have no checksum, but their dna field is one of two padded texts, which marks where a frame starts.
bool starts_frame(FileWindow& file, uint64_t offset) {
  if (!file.holds(offset, kIdSize + kDnaSize)) return false;
  const std::string_view field = file.view(offset, kIdSize + kDnaSize).substr(kIdSize);
  const std::string_view text = unpadded(field);
  return field.front() != '\0' && (text == dna(Level::Identity) || text == dna(Level::Working));
}

// A frame that starts inside the one at `offset`, which shows that the lengths of that one are wrong.
std::optional<uint64_t> overlapped_frame(FileWindow& file, uint64_t offset, uint64_t end) {
  if (end == file.size() || starts_frame(file, end)) return std::nullopt;
  for (uint64_t inside = offset + 1; inside < std::min(end, file.size()); ++inside) {
    if (starts_frame(file, inside)) return inside;
  }
  return std::nullopt;
}

}  // namespace

void put_frame(std::string& out, const BrainFile::NewFrame& frame, const Sealer& sealer) {
  const Record& record = *frame.record;
  const bool sealed = sealer.has_key();
  const std::string sealed_content = sealed ? sealer.seal(record.content) : std::string();
  const std::string& payload = sealed ? sealed_content : record.content;
  // The bits are unkeyed hashes of the text, and would give it away.
  const auto bits = frame.sdr_bits.first(sealed ? 0 : std::min(frame.sdr_bits.size(), kMostBits));

  put_padded(out, record.id, kIdSize);
  put_padded(out, dna(record.level), kDnaSize);
  put_number<double>(out, record.created_at);
  put_number<float>(out, record.strength);
  put_number<float>(out, frame.pinned ? kPinnedWeight : kUnpinnedWeight);
  out.append(kReservedSize, '\0');
  put_number<uint16_t>(out, static_cast<uint16_t>(bits.size()));
  put_number<uint32_t>(out, static_cast<uint32_t>(payload.size()));
  put_number<uint8_t>(out, sealed);
  out += std::string_view(reinterpret_cast<const char*>(bits.data()), bits.size_bytes());
  out += payload;
}

uint64_t read_frames(const File& file, uint64_t offset,
                     const std::function<void(const BrainFile::StoredFrame&)>& visit) {
  FileWindow window(file);
  std::vector<uint16_t> bits;  // A copy, because they are not aligned in the file.
  while (window.holds(offset, kFixedSize)) {
    const FixedFields fields = read_fixed_fields(window.view(offset, kFixedSize));
    const uint64_t end = offset + fields.frame_size();
    if (const auto next = overlapped_frame(window, offset, end)) {
      offset = *next;
      continue;
    }
    if (end > window.size()) break;

    ByteReader body(window.view(offset + kFixedSize, fields.frame_size() - kFixedSize));
    bits.resize(fields.bit_count);
    std::ranges::copy(body.bytes(fields.bits_size()), reinterpret_cast<char*>(bits.data()));
    const std::string_view payload = body.bytes(fields.payload_size);
    BrainFile::StoredFrame frame{.id = fields.id, .traits = fields.traits, .sdr_bits = bits};
    if (!fields.sealed) frame.content = is_valid_utf8(payload) ? payload : "";
    visit(frame);
    offset = end;
  }
  return offset;
}

}  // namespace vesk
