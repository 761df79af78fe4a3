#include "engine/fragments.h"

#include "base/error.h"
#include "engine/recall_core.h"
#include "engine/store.h"
#include "recall/fragment.h"

namespace vesk {

std::string export_context(EngineState& engine, std::string_view query, std::optional<uint64_t> top_k,
                           std::optional<std::string> namespace_name) {
  const Namespaces namespaces = namespace_name ? Namespaces{{std::move(*namespace_name)}} : Namespaces{};
  const RecallHits hits = cached_recall(engine, RecallQuery(query, top_k), namespaces, std::nullopt);
  return write_fragment(query, hits, engine.shown_path);
}

uint64_t import_context(EngineState& engine, std::string_view fragment_json) {
  constexpr float kSecondHandStrength = 0.5f;
  const std::vector<std::optional<StoreRequest>> requests = read_fragment(fragment_json);
  for (const std::optional<StoreRequest>& request : requests) {
    if (!request) fail("Record missing 'content'");
    store_with_channel(engine, *request,
                       [](Record& stored, RecordEdits& /*edits*/) { stored.strength *= kSecondHandStrength; });
  }
  engine.recall_generation.advance();
  return requests.size();
}

}  // namespace vesk
