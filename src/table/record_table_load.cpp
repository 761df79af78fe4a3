#include <algorithm>

#include "base/error.h"
#include "base/spare_threads.h"
#include "table/record_table.h"

namespace vesk {

// Carries what the log and then the brain file yield while the table's members are being constructed.
class RecordTable::Loader {
 public:
  RecordLog::Replay replay;

  // Needs the replay. The records take their slots in the order that they get here.
  std::function<void(const BrainFile::StoredFrame&)> frame_visitor() {
    sort_by_age();
    for (size_t position = 0; position < replay.records.size(); ++position) {
      position_of_.emplace(replay.records[position].id, position);
    }
    stored_bits_.resize(replay.records.size());
    return [this](const BrainFile::StoredFrame& frame) { visit(frame); };
  }

  // The bits of the record's newest frame, or null when they have to be encoded anew.
  SharedSdrBits take_stored_bits(size_t position) { return std::move(stored_bits_[position]); }

 private:
  void sort_by_age() {
    if (!std::ranges::is_sorted(replay.records, created_before)) std::ranges::sort(replay.records, created_before);
  }

  void visit(const BrainFile::StoredFrame& frame) {
    const size_t* position = find_value(position_of_, frame.id);
    if (!position) return;
    // A kill between a frame and its log entry leaves a frame for a text that the record never got.
    const bool usable = frame.content == replay.records[*position].content && !frame.bits.empty() &&
                        std::ranges::adjacent_find(frame.bits, std::greater_equal<>()) == frame.bits.end();
    stored_bits_[*position] = usable ? std::make_shared<const SdrBits>(frame.bits.begin(), frame.bits.end()) : nullptr;
  }

  HashMap<std::string_view, size_t> position_of_;
  std::vector<SharedSdrBits> stored_bits_;
};

RecordTable::RecordTable(Path directory, const Sealer& sealer, Generation& generation)
    : RecordTable(std::move(directory), sealer, generation, Loader()) {}

RecordTable::RecordTable(Path directory, const Sealer& sealer, Generation& generation, Loader&& loader)
    : directory_(std::move(directory)),
      sealer_(sealer),
      generation_(generation),
      log_(directory_, sealer, loader.replay),
      brain_file_(directory_, sealer, loader.frame_visitor()),
      was_recovered_(loader.replay.recovered) {
  std::vector<SdrIndex::Document> documents;
  std::vector<Slot> loaded_slots;
  slot_by_id_.reserve(loader.replay.records.size());
  for (Record& loaded : loader.replay.records) {
    const Slot slot = put_new(std::move(loaded));
    loaded_slots.push_back(slot);
    const Record& record = at(slot);

    const FrameTraits* frame = brain_file_.traits_of(record.id);
    if (!frame) continue;
    entries_[slot].region = region_of(*frame);
    SharedSdrBits bits = loader.take_stored_bits(slot);
    if (!bits) bits = std::make_shared<const SdrBits>(encode_sdr(record.content, region_of(*frame)));
    documents.push_back({slot, record.id, std::move(bits)});
  }
  // The two indexes share nothing but the records, and each takes a good part of a large open.
  side_by_side(
      [&] { sdr_index_ = SdrIndex::load(directory_, documents); },
      [&] { ngram_index_.insert(loaded_slots, [this](Slot slot) { return std::string_view(at(slot).content); }); });

  // Memory equals the log at this moment, so compacting changes nothing that a later open would see.
  if (loader.replay.mostly_dead) ignore_error("the long log works as well", [&] { compact(); });
}

}  // namespace vesk
