#include "engine/embeddings.h"

namespace vesk {

void set_embedding_function(EngineState& engine, EmbeddingFunction function) {
  engine.embedding_fn.set(std::move(function));
  engine.recall_generation.advance();
}

void store_embedding(EngineState& engine, std::string_view id, Embedding embedding) {
  engine.records.write()->put_embedding(id, std::move(embedding));
}

bool has_embeddings(const EngineState& engine) { return !engine.records.read()->embeddings().empty(); }

void embed_record(EngineState& engine, std::string_view id, std::string_view content) {
  const EmbeddingFunction embed = engine.embedding_fn.copy();
  std::optional<Embedding> embedding = embed ? embed(content) : std::nullopt;
  if (!embedding) return;

  const auto table = engine.records.write();
  // The record may have been deleted while the function ran.
  if (table->find(id)) table->put_embedding(id, std::move(*embedding));
}

Embedding embed_query(const EngineState& engine, std::string_view query) {
  const EmbeddingFunction embed = engine.embedding_fn.copy();
  if (!embed || !has_embeddings(engine)) return {};
  return embed(query).value_or(Embedding{});
}

}  // namespace vesk
