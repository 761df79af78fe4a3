#include "table/record_table.h"

#include "base/error.h"

namespace vesk {
namespace {

bool same_labels(const Record& a, const Record& b) {
  return std::tie(a.tags, a.namespace_name, a.metadata, a.vesk_id, a.created_at, a.content) ==
         std::tie(b.tags, b.namespace_name, b.metadata, b.vesk_id, b.created_at, b.content);
}

// Keeps the last record of each id.
std::vector<Record> distinct_by_id(std::vector<Record> records) {
  HashMap<std::string, size_t> position_of;
  std::vector<Record> distinct;
  for (Record& record : records) {
    const auto [entry, is_new] = position_of.try_emplace(record.id, distinct.size());
    if (is_new) distinct.emplace_back();
    distinct[entry->second] = std::move(record);
  }
  return distinct;
}

std::vector<const Record*> records_of(const auto& staged) {
  std::vector<const Record*> records;
  for (const auto& each : staged) records.push_back(&each.record);
  return records;
}

SharedSdrBits encode_shared(std::string_view text, SdrRegion region) {
  return std::make_shared<const SdrBits>(encode_sdr(text, region));
}

}  // namespace

std::optional<Slot> RecordTable::slot_of(std::string_view id) const {
  const Slot* slot = find_value(slot_by_id_, id);
  return slot ? std::optional(*slot) : std::nullopt;
}

const Record* RecordTable::find(std::string_view id) const {
  const auto slot = slot_of(id);
  return slot ? &at(*slot) : nullptr;
}

std::vector<Slot> RecordTable::slots() const {
  std::vector<Slot> live;
  live.reserve(size());
  for (Slot slot = 0; slot < slot_limit(); ++slot) {
    if (entries_[slot].record) live.push_back(slot);
  }
  return live;
}

std::vector<Slot> RecordTable::oldest_first(std::vector<Slot> slots) const {
  const auto older = [&](Slot a, Slot b) { return created_before(at(a), at(b)); };
  if (!std::ranges::is_sorted(slots, older)) std::ranges::sort(slots, older);
  return slots;
}

std::vector<const Record*> RecordTable::records_at(std::span<const Slot> slots) const {
  std::vector<const Record*> found;
  found.reserve(slots.size());
  for (const Slot slot : slots) found.push_back(&at(slot));
  return found;
}

SharedSdrBits RecordTable::indexed_general_bits(Slot slot) const {
  return entries_[slot].region == SdrRegion::General ? sdr_index_.bits_of(slot) : nullptr;
}

std::string RecordTable::unused_id() const {
  while (true) {
    std::string id = new_record_id();
    if (!slot_by_id_.contains(id) && !demoted_.contains(id)) return id;
  }
}

void RecordTable::insert(Record record, bool pinned, const std::optional<MinHashSignature>& signature,
                         std::vector<Record> companions) {
  brain_file_->require_open();
  std::vector<Staged> staged = stage_all(std::move(companions));
  const FrameTraits frame{.core = is_core(record.level), .pinned = pinned};
  SharedSdrBits bits = encode_shared(record.content, region_of(frame));
  staged.push_back({std::move(record), true, signature, std::move(bits), region_of(frame), frame});

  LogBatch batch{.inserted = {&staged.back().record}, .updated = records_of(staged)};
  batch.updated.pop_back();
  write(staged, [&] { log_.append(batch); });

  entries_[put(std::move(staged.back()))].bits_pending = true;
  staged.pop_back();
  put_all(std::move(staged));
}

void RecordTable::replace(std::vector<Record> records) {
  require_open();
  if (records.empty()) return;
  std::vector<Staged> staged = stage_all(std::move(records));
  write(staged, [&] { log_.append({.updated = records_of(staged)}); });
  put_all(std::move(staged));
}

void RecordTable::import(std::vector<Record> records) {
  require_open();
  std::vector<Staged> staged = stage_all(std::move(records));
  write(staged, [&] { log_.append({.inserted = records_of(staged)}); });
  put_all(std::move(staged));
}

void RecordTable::remove(std::span<const Slot> slots, InboundLinks inbound, std::vector<Record> companions) {
  require_open();
  if (slots.empty() && companions.empty()) return;
  std::vector<Staged> staged = stage_all(std::move(companions));
  LogBatch batch{.updated = records_of(staged)};
  for (const Slot slot : slots) batch.removed.emplace_back(at(slot).id);
  write(staged, [&] { log_.append(batch); });

  put_all(std::move(staged));
  if (inbound == InboundLinks::Cut) cut_inbound_links(slots);
  forget(slots);
}

void RecordTable::restore(std::vector<Record> records) {
  require_open();
  std::vector<Staged> staged = stage_all(std::move(records));
  write(staged, [&] { log_.rewrite(records_of(staged)); });

  HashSet<std::string_view> restored;
  for (const Staged& each : staged) restored.insert(each.record.id);
  std::vector<Slot> leaving = slots();
  std::erase_if(leaving, [&](Slot slot) { return restored.contains(at(slot).id); });

  forget(leaving);
  demoted_.clear();
  put_all(std::move(staged));
  labels_.drop_empty_tags();
}

void RecordTable::demote(std::span<const Slot> slots) {
  if (slots.empty()) return;
  for (Record& record : take_out(slots)) demoted_.insert_or_assign(std::string(record.id), std::move(record));
  generation_.advance();
}

RecordState& RecordTable::touch(Slot slot) {
  labels_.note_change(slot);
  return *entries_[slot].record;
}

void RecordTable::put_embedding(std::string_view id, Embedding vector) {
  embeddings_.put(id, std::move(vector));
  generation_.advance();
}

size_t RecordTable::mark_bits_pending() {
  size_t newly_marked = 0;
  for (Entry& entry : entries_) {
    if (entry.record && !std::exchange(entry.bits_pending, true)) ++newly_marked;
  }
  return newly_marked;
}

void RecordTable::compact_record_log() {
  std::vector<const Record*> kept = records();
  for (const auto& [id, record] : demoted_) kept.push_back(&record);
  log_.rewrite(kept);
}

void RecordTable::flush() {
  log_.flush();
  brain_file_->flush();
}

void RecordTable::close() {
  flush();
  // The bits are unkeyed hashes of the texts, so under a password they stay off the disk.
  if (log_.is_open() && !sealer_.has_key()) {
    ignore_error("the next open rebuilds the index", [&] {
      sdr_index_.write_index_files(directory_, [&](Slot slot) -> std::string_view { return at(slot).id; });
    });
  }
  log_.close();
  brain_file_->close_storage();
}

// A record is in the SDR index exactly when it has a frame, and a change of its content earns it a new frame.
RecordTable::Staged RecordTable::stage(Record record) const {
  const Record* current = find(record.id);
  Staged staged{.has_new_content = !current || current->content != record.content};
  if (staged.has_new_content) {
    staged.signature = ngram_index_.signature(record.content);
    if (const FrameTraits* frame = brain_file_->traits_of(record.id)) {
      if (current) staged.new_frame = FrameTraits{.core = is_core(record.level), .pinned = frame->pinned};
      staged.region = region_of(staged.new_frame.value_or(*frame));
      staged.bits = encode_shared(record.content, staged.region);
    }
  }
  staged.record = std::move(record);
  return staged;
}

std::vector<RecordTable::Staged> RecordTable::stage_all(std::vector<Record> records) const {
  std::vector<Staged> staged;
  staged.reserve(records.size() + 1);
  for (Record& record : distinct_by_id(std::move(records))) staged.push_back(stage(std::move(record)));
  return staged;
}

void RecordTable::write(std::span<const Staged> staged, const std::function<void()>& write_log) {
  std::vector<BrainFile::NewFrame> frames;
  for (const Staged& each : staged) {
    if (each.new_frame) frames.push_back({&each.record, each.new_frame->pinned, *each.bits});
  }
  if (frames.empty()) {
    write_log();
  } else {
    brain_file_->append(frames, write_log);
  }
  generation_.advance();
}

void RecordTable::put_all(std::vector<Staged> staged) {
  for (Staged& each : staged) put(std::move(each));
}

Slot RecordTable::put(Staged staged) {
  const auto existing = slot_of(staged.record.id);
  if (existing) overwrite(*existing, std::move(staged.record));
  const Slot slot = existing ? *existing : put_new(std::move(staged.record));
  if (!staged.has_new_content) return slot;

  if (existing) ngram_index_.ngram_remove({&slot, 1});
  if (staged.signature) ngram_index_.ngram_add(slot, *staged.signature);
  if (staged.bits) sdr_index_.insert_record(slot, std::move(staged.bits));
  entries_[slot].region = staged.region;
  entries_[slot].bits_pending = false;
  return slot;
}

Slot RecordTable::put_new(Record record) {
  Slot slot = slot_limit();
  if (free_slots_.empty()) {
    entries_.emplace_back();
  } else {
    slot = free_slots_.top();
    free_slots_.pop();
  }
  demoted_.erase(record.id);
  slot_by_id_.emplace(record.id, slot);
  labels_.add(slot, record);
  entries_[slot] = {.record = std::make_unique<Record>(std::move(record))};
  return slot;
}

void RecordTable::overwrite(Slot slot, Record record) {
  Record& current = *entries_[slot].record;
  if (same_labels(current, record)) {
    labels_.note_change(slot);
  } else {
    const LabelIndex::Filed before{slot, &current};
    labels_.remove({&before, 1});
    labels_.add(slot, record);
  }
  current = std::move(record);
}

void RecordTable::cut_inbound_links(std::span<const Slot> slots) {
  for (const Slot slot : slots) {
    for (const Link& link : at(slot).links) {
      const auto neighbour = slot_of(link.target());
      if (neighbour && neighbour != slot) entries_[*neighbour].record->links.erase(at(slot).id);
    }
  }
}

void RecordTable::forget(std::span<const Slot> slots) {
  for (const Record& record : take_out(slots)) {
    brain_file_->note_deleted(record.id);
    embeddings_.erase(record.id);
  }
}

std::vector<Record> RecordTable::take_out(std::span<const Slot> slots) {
  std::vector<LabelIndex::Filed> filed;
  for (const Slot slot : slots) filed.push_back({slot, &at(slot)});
  labels_.remove(filed);
  sdr_index_.remove_record(slots);
  ngram_index_.ngram_remove(slots);

  std::vector<Record> taken;
  taken.reserve(slots.size());
  for (const Slot slot : slots) {
    slot_by_id_.erase(at(slot).id);
    taken.push_back(std::move(*entries_[slot].record));
    entries_[slot] = {};
    free_slots_.push(slot);
  }
  return taken;
}

}  // namespace vesk
