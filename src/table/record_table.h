#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/hash_map.h"
#include "index/embedding_store.h"
#include "index/ngram_index.h"
#include "index/sdr_index.h"
#include "record/record.h"
#include "storage/brain_file.h"
#include "storage/record_log.h"
#include "table/generation.h"
#include "table/label_index.h"

namespace vesk {

// What happens to the links that a leaving record's neighbours hold to it.
enum class InboundLinks { Keep, Cut };

// The records, their indexes and their files, changed together. It is the only way in which a record changes.
//
// A logged verb appends first and changes memory only when that succeeded: it happens whole, or throws and leaves
// everything as it was. Every verb but touch() advances the generation.
//
// The table takes no lock. Const functions need the engine's read lock, the others its write lock. A reference to a
// record lasts until that record leaves.
class RecordTable {
 public:
  // Loads the directory's records. The sealer and the generation must outlive the table.
  RecordTable(Path directory, const Sealer& sealer, Generation& generation);

  // Whether loading had to skip or cut off a damaged part of the log.
  bool was_recovered() const { return was_recovered_; }

  // Reading

  size_t size() const { return slot_by_id_.size(); }
  // Every slot is below this; it is the size of a flat array over slots.
  Slot slot_limit() const { return static_cast<Slot>(entries_.size()); }

  std::optional<Slot> slot_of(std::string_view id) const;
  const Record* find(std::string_view id) const;
  const Record& at(Slot slot) const { return *entries_[slot].record; }

  // The live slots and the live records, both by ascending slot.
  std::vector<Slot> slots() const;
  std::vector<const Record*> records() const { return records_at(slots()); }
  // The same in the fixed order of created_before.
  std::vector<Slot> slots_by_age() const { return oldest_first(slots()); }
  std::vector<const Record*> records_by_age() const { return records_at(slots_by_age()); }
  std::vector<Slot> oldest_first(std::vector<Slot> slots) const;
  std::vector<const Record*> records_at(std::span<const Slot> slots) const;

  const LabelIndex& labels() const { return labels_; }
  const SdrIndex& sdr_index() const { return sdr_index_; }
  const NgramIndex& ngram_index() const { return ngram_index_; }
  const EmbeddingStore& embeddings() const { return embeddings_; }

  // The record's bits in the general region, which the knowledge layers compare. Null when the index has none for
  // the record, or has those of the core region.
  SharedSdrBits indexed_general_bits(Slot slot) const;

  // An id that no record has, in memory or in the log.
  std::string unused_id() const;

  // Throws "Cognitive store is closed" after close(). The logged verbs do so themselves.
  void require_open() const { log_.require_open(); }

  // Logged verbs. `companions` are new versions of other live records, which change in the same step.

  // Adds a newly stored record, with its frame and its SDR bits. `signature` is that of its content.
  void insert(Record record, bool pinned, const std::optional<MinHashSignature>& signature,
              std::vector<Record> companions = {});
  // Gives live records new versions.
  void replace(std::vector<Record> records);
  // Adds or replaces records from outside, as they are. A later record of the same id wins.
  void import(std::vector<Record> records);
  // Removes the records for good. The slots are distinct. Links that are cut are cut in memory only.
  void remove(std::span<const Slot> slots, InboundLinks inbound, std::vector<Record> companions = {});
  // Makes these the only records, in memory and in the log.
  void restore(std::vector<Record> records);

  // Verbs that are not logged

  // Takes records out of memory. The log keeps them, through compactions too, so the next open brings them back.
  void demote(std::span<const Slot> slots);
  // For activation, decay and the like. The change reaches the log when the record is next written.
  RecordState& touch(Slot slot);
  // The vector stays until a record of that id is removed for good.
  void put_embedding(std::string_view id, Embedding vector);
  // Notes that a maintenance cycle has taken in every record's bits. Returns how many records are neither newly
  // stored nor unchanged since an earlier cycle took them in.
  size_t mark_bits_pending();
  // Notes that the structural links of a namespace are as they should be.
  void settle_structure(std::string_view namespace_name) { labels_.settle(namespace_name); }

  // The files

  // Rewrites the log with one entry for each record.
  void compact_record_log();
  // Forces everything that was logged to the device.
  void flush();
  // Flushes, saves the SDR index and closes the files. It can be tried again after a failure.
  void close();

 private:
  struct Entry {
    std::unique_ptr<Record> record;  // Null in a free slot.
    SdrRegion region = SdrRegion::General;
    bool bits_pending = false;
  };

  // A record on its way in, with what had to be worked out before the write.
  struct Staged {
    Record record;
    bool has_new_content = true;
    std::optional<MinHashSignature> signature;
    SharedSdrBits bits;  // Null when its SDR entry stays as it is.
    SdrRegion region = SdrRegion::General;
    std::optional<FrameTraits> new_frame;
  };

  class Loader;
  RecordTable(Path directory, const Sealer& sealer, Generation& generation, Loader&& loader);

  Staged stage(Record record) const;
  std::vector<Staged> stage_all(std::vector<Record> records) const;
  void write(std::span<const Staged> staged, const std::function<void()>& write_log);

  void put_all(std::vector<Staged> staged);
  Slot put(Staged staged);
  Slot put_new(Record record);
  void overwrite(Slot slot, Record record);
  void cut_inbound_links(std::span<const Slot> slots);
  void forget(std::span<const Slot> slots);
  std::vector<Record> take_out(std::span<const Slot> slots);

  Path directory_;
  const Sealer& sealer_;
  Generation& generation_;
  CognitiveStore log_;
  std::unique_ptr<BrainFile> brain_file_;  // Never null.
  bool was_recovered_;

  std::vector<Entry> entries_;
  std::priority_queue<Slot, std::vector<Slot>, std::greater<>> free_slots_;
  HashMap<std::string, Slot> slot_by_id_;
  HashMap<std::string, Record> demoted_;

  LabelIndex labels_;
  SdrIndex sdr_index_;
  NgramIndex ngram_index_;
  EmbeddingStore embeddings_;
};

// The region in which a frame's bits lie.
constexpr SdrRegion region_of(FrameTraits frame) { return frame.core ? SdrRegion::Core : SdrRegion::General; }

}  // namespace vesk
