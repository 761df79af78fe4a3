#include "engine/store.h"

#include <fmt/core.h>

#include "base/time.h"
#include "engine/embeddings.h"
#include "relation/birth_links.h"
#include "relation/structural_links.h"

namespace vesk {
namespace {

constexpr size_t kMinBytesToDeduplicate = 20;
// In a smaller memory everything is new, and being new says nothing.
constexpr size_t kMinRecordsToPromote = 5;

using Signature = std::optional<MinHashSignature>;

bool may_merge(const StoreRequest& request, const Record& record) {
  return request.deduplicate.value_or(true) && record.content_type == "text" &&
         record.content.size() >= kMinBytesToDeduplicate;
}

// Only the most similar records count: when all of them lie in other namespaces, nothing is merged.
const Record* find_duplicate(const RecordTable& table, const MinHashSignature& signature, const Record& record) {
  const std::vector<ScoredSlot> hits = table.ngram_index().near_duplicates(signature);
  for (const auto& [slot, similarity] : hits) {
    if (similarity < hits.front().score) break;
    if (table.at(slot).namespace_name == record.namespace_name) return &table.at(slot);
  }
  return nullptr;
}

StoreResult merge_into(RecordTable& table, Record duplicate, const Strings& tags) {
  activate_record(duplicate, now_seconds());
  for (const std::string& tag : tags) append_unique(duplicate.tags, tag);
  StoreResult result{duplicate.id, duplicate.level, true};
  table.replace({std::move(duplicate)});
  return result;
}

bool is_novel(const RecordTable& table, const Signature& signature) {
  return table.size() >= kMinRecordsToPromote && !(signature && table.ngram_index().resembles_any(*signature));
}

StoreResult insert_new(RecordTable& table, Record record, bool pinned, const Signature& signature,
                       const StoreAmendment& amend) {
  record.vesk_id = record.id = table.unused_id();
  record.created_at = record.last_activated = now_seconds();
  const std::vector<BackLink> back_links = add_birth_links(table, record);

  RecordEdits edits(table, record);
  link_structural_relations(edits, record);
  if (amend) amend(record, edits);
  for (const BackLink& link : back_links) {
    if (Record* partner = edits.draft(table.at(link.from).id)) add_back_link(*partner, record.id, link);
  }

  StoreResult result{record.id, record.level, false};
  const std::string namespace_name = record.namespace_name;
  table.insert(std::move(record), pinned, signature, edits.take());
  // Writing fifty partners for every store would cost far more than these links are worth.
  for (const BackLink& link : back_links) add_back_link(table.touch(link.from), result.id, link);
  table.settle_structure(namespace_name);
  return result;
}

StoreResult merge_or_insert(RecordTable& table, const StoreRequest& request, Record record,
                            const StoreAmendment& amend) {
  const Signature signature = table.ngram_index().signature(record.content);
  if (signature && may_merge(request, record)) {
    if (const Record* duplicate = find_duplicate(table, *signature, record)) {
      return merge_into(table, *duplicate, record.tags);
    }
  }
  if (request.auto_promote.value_or(true) && is_novel(table, signature)) record.level = promoted(record.level);
  return insert_new(table, std::move(record), request.pin.value_or(false), signature, amend);
}

std::string store_media(EngineState& engine, StoreRequest request, const std::string& media_type, std::string path) {
  request.metadata = StringMap{{"source_path", std::move(path)}, {"media_type", media_type}};
  if (!request.tags) request.tags.emplace();
  append_unique(*request.tags, media_type);
  return store_with_channel(engine, request).id;
}

}  // namespace

StoreResult store_with_channel(EngineState& engine, const StoreRequest& request, const StoreAmendment& amend) {
  Record record = draft_record(request, *engine.taxonomy.read());
  add_source_trust(record, request.channel, *engine.trust_config.read());

  StoreResult result = merge_or_insert(*engine.records.write(), request, std::move(record), amend);
  if (result.merged) return result;

  embed_record(engine, result.id, request.content);
  engine.audit.log_store(result.id, request.content);
  return result;
}

std::optional<std::string> store_unless(EngineState& engine, const StoreRequest& request,
                                        const std::function<bool(const RecordTable&)>& exists) {
  struct CalledOff {};
  const auto call_off_if_it_exists = [&](const Record& /*stored*/, const RecordEdits& edits) {
    if (exists(edits.table())) throw CalledOff{};
  };
  try {
    return store_with_channel(engine, request, call_off_if_it_exists).id;
  } catch (const CalledOff&) {
    return std::nullopt;
  }
}

std::string process_text(EngineState& engine, std::string text, std::optional<bool> pin) {
  const Level level = pin.value_or(false) ? Level::Identity : Level::Working;
  const StoreResult stored = store_with_channel(engine, {.content = std::move(text), .level = level, .pin = pin});
  return fmt::format("Stored record {} (level={})", stored.id, display_name(stored.level));
}

std::string store_image(EngineState& engine, std::string path, std::string description, std::optional<Level> level,
                        std::optional<Strings> tags, std::optional<std::string> namespace_name) {
  StoreRequest request{.content = std::move(description),
                       .level = level,
                       .tags = std::move(tags),
                       .content_type = "image",
                       .namespace_name = std::move(namespace_name)};
  return store_media(engine, std::move(request), "image", std::move(path));
}

std::string store_audio_transcript(EngineState& engine, std::string transcript, std::string source_path,
                                   std::optional<Level> level, std::optional<Strings> tags,
                                   std::optional<std::string> namespace_name) {
  StoreRequest request{.content = std::move(transcript),
                       .level = level,
                       .tags = std::move(tags),
                       .content_type = "audio_transcript",
                       .namespace_name = std::move(namespace_name)};
  return store_media(engine, std::move(request), "audio", std::move(source_path));
}

}  // namespace vesk
