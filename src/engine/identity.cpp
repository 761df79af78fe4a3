#include "engine/identity.h"

#include "engine/store.h"
#include "identity/profile.h"
#include "recall/search.h"
#include "record/conventions.h"
#include "relation/structural_links.h"

namespace vesk {
namespace {

using Revision = std::function<void(Record&)>;

SearchFilter identity_tagged(std::string_view tag) {
  return {.level = Level::Identity, .tags = Strings{std::string(tag)}, .limit = 1};
}

const Record* look_up(const EngineState& engine, const RecordTable& table, std::string_view tag) {
  const auto found = engine.searches.count(find_records(table, identity_tagged(tag)));
  return found.empty() ? nullptr : found.front();
}

// One hold of the lock covers the reading and the writing, so that no other writer's change is lost.
std::optional<std::string> revise_if_present(EngineState& engine, std::string_view tag, const Revision& revise) {
  const auto table = engine.records.write();
  const Record* current = look_up(engine, *table, tag);
  if (!current) return std::nullopt;

  Record revised = *current;
  revise(revised);
  replace_with_structural_links(*table, std::move(revised));
  return current->id;
}

std::string revise_or_store(EngineState& engine, std::string_view tag, const Revision& revise,
                            const StoreRequest& request) {
  const auto exists = [&](const RecordTable& table) { return !find_records(table, identity_tagged(tag)).empty(); };
  // It goes round again only when another thread has stored the record in between.
  while (true) {
    if (auto id = revise_if_present(engine, tag, revise)) return *id;
    if (auto id = store_unless(engine, request, exists)) return *id;
  }
}

}  // namespace

std::string set_persona(EngineState& engine, const AgentPersona& persona) {
  const StoreRequest request = persona_request(persona);
  const auto overwrite = [&](Record& record) {
    record.content = request.content;
    record.metadata = *request.metadata;
  };
  return revise_or_store(engine, tags::kAgentPersona, overwrite, request);
}

std::optional<AgentPersona> get_persona(const EngineState& engine) {
  const auto table = engine.records.read();
  const Record* record = look_up(engine, *table, tags::kAgentPersona);
  return record ? parse_persona(*record) : std::nullopt;
}

std::string store_user_profile(EngineState& engine, const StringMap& facts) {
  const auto merge = [&](Record& record) { merge_profile_facts(record, facts); };
  return revise_or_store(engine, tags::kUserProfile, merge, profile_request(facts));
}

std::optional<StringMap> get_user_profile(const EngineState& engine) {
  const auto table = engine.records.read();
  const Record* record = look_up(engine, *table, tags::kUserProfile);
  return record ? std::optional(record->metadata) : std::nullopt;
}

}  // namespace vesk
