#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "base/file.h"
#include "index/postings.h"
#include "index/sdr.h"
#include "index/slot.h"

namespace vesk {

// Finds the records whose SDR overlaps a query's. Its const functions may run in several threads at once.
class SdrIndex {
 public:
  struct Document {
    Slot slot;
    std::string_view id;
    SharedSdrBits bits;
  };

  // Indexes exactly these documents. They keep the numbers that the directory's index files gave them, if those
  // files are sound.
  static SdrIndex load_indexes(const Path& memory_directory, std::span<const Document> documents);
  void write_index_files(const Path& memory_directory, const std::function<std::string_view(Slot)>& id_of) const;

  // Replaces what the slot held.
  void insert_record(Slot slot, SharedSdrBits bits);
  // Slots that are not indexed are passed over.
  void remove_record(std::span<const Slot> slots);

  // Null for a slot that is not indexed.
  SharedSdrBits bits_of(Slot slot) const;

  // At most `top_k` admitted records, scored by their Tanimoto coefficient with the query, best first.
  std::vector<ScoredSlot> best_matches(const SdrBits& query, uint64_t top_k, const Admit& admit) const;

 private:
  struct Entry {
    SharedSdrBits bits;
    uint32_t number = 0;  // What the files call the record. Unlike a slot, it is never given to another.
  };

  void enter(Slot slot, SharedSdrBits bits, uint32_t number);
  uint32_t take_number();
  std::vector<Slot> slots_by_number() const;
  Postings::KeysOf keys_of() const;
  std::vector<IndexKey> rarest_bits(const SdrBits& query, size_t limit) const;

  std::vector<Entry> entries_;                                        // By slot.
  std::vector<uint32_t> holders_ = std::vector<uint32_t>(kKeyCount);  // How many records have each bit.
  Postings postings_;
  uint32_t next_number_ = 0;
};

}  // namespace vesk
