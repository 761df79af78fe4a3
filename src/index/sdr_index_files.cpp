// The SDR index on disk: a manifest that numbers the records, and for each bit a Roaring bitmap of those numbers.

#include <roaring/roaring.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/bytes.h"
#include "base/hash_map.h"
#include "base/json.h"
#include "index/sdr_index.h"

namespace vesk {
namespace {

constexpr std::string_view kDirectoryName = "index";
constexpr std::string_view kManifestName = "index_manifest.json";
constexpr std::string_view kBitmapsName = "sdr.idx";

struct IndexManifest {
  uint32_t next_doc_id = 0;
  HashMap<std::string, uint32_t> id_map;

  static constexpr TypeInfo kInfo = plain_type("IndexManifest");
  static constexpr auto fields() {
    return std::tuple{field("next_doc_id", &IndexManifest::next_doc_id), field("id_map", &IndexManifest::id_map)};
  }
};

bool is_consistent(const IndexManifest& manifest) {
  HashSet<uint32_t> seen;
  return std::ranges::all_of(manifest.id_map, [&](const auto& entry) {
    return entry.second < manifest.next_doc_id && seen.insert(entry.second).second;
  });
}

// Empty unless both files are there and the manifest is sound. The bitmaps are never read: they say nothing that the
// records' own bits do not, and may be older.
IndexManifest read_manifest(const Path& directory) {
  IndexManifest manifest;
  if (!path_exists(directory / kBitmapsName)) return manifest;
  ignore_error("the records are numbered afresh",
               [&] { manifest = from_json<IndexManifest>(read_text_file(directory / kManifestName)); });
  if (!is_consistent(manifest)) manifest = {};
  return manifest;
}

void write_bitmap(FileReplacement& file, IndexKey bit, std::span<const uint32_t> numbers) {
  const std::unique_ptr<roaring_bitmap_t, decltype(&roaring_bitmap_free)> bitmap(
      roaring_bitmap_of_ptr(numbers.size(), numbers.data()), &roaring_bitmap_free);
  const size_t size = roaring_bitmap_portable_size_in_bytes(bitmap.get());

  std::string entry;
  put_number<uint16_t>(entry, bit);
  put_number<uint64_t>(entry, size);
  const size_t header_size = entry.size();
  entry.resize(header_size + size);
  roaring_bitmap_portable_serialize(bitmap.get(), entry.data() + header_size);
  file.write(entry);
}

// The numbers are ascending, and bit_lists[i] belongs to numbers[i].
void write_bitmaps(FileReplacement& file, std::vector<std::span<const IndexKey>> bit_lists,
                   std::span<const uint32_t> numbers) {
  std::vector<std::vector<uint32_t>> stripe(kStripeWidth);
  for (size_t first = 0; first < kKeyCount; first += kStripeWidth) {
    take_keys_below(first + kStripeWidth, bit_lists,
                    [&](IndexKey bit, size_t position) { stripe[bit % kStripeWidth].push_back(numbers[position]); });
    for (size_t i = 0; i < kStripeWidth; ++i) {
      if (!stripe[i].empty()) write_bitmap(file, static_cast<IndexKey>(first + i), stripe[i]);
      stripe[i].clear();
    }
  }
}

}  // namespace

SdrIndex SdrIndex::load_indexes(const Path& memory_directory, std::span<const Document> documents) {
  const IndexManifest manifest = read_manifest(memory_directory / kDirectoryName);
  SdrIndex index;
  index.next_number_ = manifest.next_doc_id;

  // New numbers come last, since taking one may renumber the rest.
  std::vector<const Document*> unnumbered;
  for (const Document& document : documents) {
    if (const uint32_t* number = find_value(manifest.id_map, document.id)) {
      index.enter(document.slot, document.bits, *number);
    } else {
      unnumbered.push_back(&document);
    }
  }
  for (const Document* document : unnumbered) index.enter(document->slot, document->bits, index.take_number());

  index.postings_.insert(index.slots_by_number(), index.keys_of());
  return index;
}

void SdrIndex::write_index_files(const Path& memory_directory,
                                 const std::function<std::string_view(Slot)>& id_of) const {
  IndexManifest manifest{next_number_};
  std::vector<std::span<const IndexKey>> bit_lists;
  std::vector<uint32_t> numbers;
  for (const Slot slot : slots_by_number()) {
    const Entry& entry = entries_[slot];
    manifest.id_map.emplace(id_of(slot), entry.number);
    bit_lists.emplace_back(*entry.bits);
    numbers.push_back(entry.number);
  }

  const Path directory = memory_directory / kDirectoryName;
  make_directories(directory);
  // The large file is written first, so that a full disk leaves the old pair together.
  FileReplacement bitmaps(directory / kBitmapsName);
  write_bitmaps(bitmaps, std::move(bit_lists), numbers);
  bitmaps.sync();
  replace_file(directory / kManifestName, to_json(manifest));
  bitmaps.rename();
  sync_directory(directory);
}

}  // namespace vesk
