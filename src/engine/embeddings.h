#pragma once

#include <string_view>

#include "engine/engine_state.h"

// The caller's vectors and the function that makes them. The function may call back into the engine, so whoever uses
// anything here holds no lock.
namespace vesk {

// An empty function clears it. The stored vectors stay.
void set_embedding_function(EngineState& engine, EmbeddingFunction function);

// The id need not name a record.
void store_embedding(EngineState& engine, std::string_view id, Embedding embedding);
bool has_embeddings(const EngineState& engine);

// Gives a newly stored record its vector, if there is a function and it succeeds.
void embed_record(EngineState& engine, std::string_view id, std::string_view content);

// Empty when there is no function or it fails. It is not called while there is no vector to compare with.
Embedding embed_query(const EngineState& engine, std::string_view query);

}  // namespace vesk
