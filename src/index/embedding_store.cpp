#include "index/embedding_store.h"

#include <cmath>
#include <numeric>

namespace vesk {
namespace {

float dot(const Embedding& a, const Embedding& b) { return std::inner_product(a.begin(), a.end(), b.begin(), 0.0f); }

float norm_of(const Embedding& vector) { return std::sqrt(dot(vector, vector)); }

}  // namespace

void EmbeddingStore::put(std::string_view id, Embedding vector) {
  const float norm = norm_of(vector);
  entries_.insert_or_assign(std::string(id), Entry{std::move(vector), norm});
}

BestFirst EmbeddingStore::similar_to(const Embedding& query) const {
  const float query_norm = norm_of(query);
  std::vector<ScoredId> similar;
  for (const auto& [id, entry] : entries_) {
    const float norms = entry.norm * query_norm;
    if (entry.vector.size() != query.size() || norms == 0.0f) continue;
    const float cosine = dot(query, entry.vector) / norms;
    if (cosine > 0.0f) similar.push_back({id, cosine});
  }
  return BestFirst(std::move(similar));
}

}  // namespace vesk
