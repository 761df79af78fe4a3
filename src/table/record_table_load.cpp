#include <algorithm>
#include <future>
#include <memory>

#include "base/error.h"
#include "base/spare_threads.h"
#include "table/record_table.h"

namespace vesk {

// Carries what the log and the brain file yield while the table's members are being constructed. The brain file is
// read on a thread of its own while the log is replayed, since neither needs the other until their records meet.
class RecordTable::Loader {
 public:
  Loader(Path directory, const Sealer& sealer)
      : directory_(std::move(directory)), brain_file_read_(std::async(std::launch::async, [this, &sealer] {
          return std::make_unique<BrainFile>(directory_, sealer, [this](const BrainFile::StoredFrame& frame) {
            newest_frames_.insert_or_assign(std::string(frame.id), StorageRecord::of(frame));
          });
        })) {}

  CognitiveStore::Replay replay;

  // Needs the replay. The records take their slots in the order that they get here.
  std::unique_ptr<BrainFile> brain_file() {
    std::unique_ptr<BrainFile> file = brain_file_read_.get();
    sort_by_age();
    stored_bits_.reserve(replay.records.size());
    for (const Record& record : replay.records) stored_bits_.push_back(usable_bits(record));
    newest_frames_ = {};
    return file;
  }

  // The bits of the record's newest frame, or null when they have to be encoded anew.
  SharedSdrBits take_stored_bits(size_t position) { return std::move(stored_bits_[position]); }

 private:
  struct StorageRecord {
    std::optional<std::string> content;
    SharedSdrBits bits;

    static StorageRecord of(const BrainFile::StoredFrame& frame) {
      const bool ascending = std::ranges::adjacent_find(frame.sdr_bits, std::greater_equal<>()) == frame.sdr_bits.end();
      return {frame.content ? std::optional<std::string>(*frame.content) : std::nullopt,
              !frame.sdr_bits.empty() && ascending
                  ? std::make_shared<const SdrBits>(frame.sdr_bits.begin(), frame.sdr_bits.end())
                  : nullptr};
    }
  };

  void sort_by_age() {
    if (!std::ranges::is_sorted(replay.records, created_before)) std::ranges::sort(replay.records, created_before);
  }

  // A kill between a frame and its log entry leaves a frame for a text that the record never got.
  SharedSdrBits usable_bits(const Record& record) {
    StorageRecord* const frame = find_value(newest_frames_, record.id);
    return frame && frame->content == record.content ? std::move(frame->bits) : nullptr;
  }

  const Path directory_;
  HashMap<std::string, StorageRecord> newest_frames_;        // By id; filled on the brain file's thread.
  std::vector<SharedSdrBits> stored_bits_;                   // By the replay's order.
  std::future<std::unique_ptr<BrainFile>> brain_file_read_;  // Last, so that its thread ends before the rest goes.
};

RecordTable::RecordTable(Path directory, const Sealer& sealer, Generation& generation)
    : RecordTable(directory, sealer, generation, Loader(directory, sealer)) {}

RecordTable::RecordTable(Path directory, const Sealer& sealer, Generation& generation, Loader&& loader)
    : directory_(std::move(directory)),
      sealer_(sealer),
      generation_(generation),
      log_(directory_, sealer, loader.replay),
      brain_file_(loader.brain_file()),
      was_recovered_(loader.replay.recovered) {
  std::vector<SdrIndex::Document> documents;
  std::vector<Slot> loaded_slots;
  slot_by_id_.reserve(loader.replay.records.size());
  for (Record& loaded : loader.replay.records) {
    const Slot slot = put_new(std::move(loaded));
    loaded_slots.push_back(slot);
    const Record& record = at(slot);

    const FrameTraits* frame = brain_file_->traits_of(record.id);
    if (!frame) continue;
    entries_[slot].region = region_of(*frame);
    SharedSdrBits bits = loader.take_stored_bits(slot);
    if (!bits) bits = std::make_shared<const SdrBits>(encode_sdr(record.content, region_of(*frame)));
    documents.push_back({slot, record.id, std::move(bits)});
  }
  // The two indexes share nothing but the records, and each takes a good part of a large open.
  side_by_side(
      [&] { sdr_index_ = SdrIndex::load_indexes(directory_, documents); },
      [&] { ngram_index_.ngram_add(loaded_slots, [this](Slot slot) { return std::string_view(at(slot).content); }); });

  // Memory equals the log at this moment, so compacting changes nothing that a later open would see.
  if (loader.replay.mostly_dead) ignore_error("the long log works as well", [&] { compact_record_log(); });
}

}  // namespace vesk
