#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/best_first.h"
#include "base/hash_map.h"

namespace vesk {

using Embedding = std::vector<float>;

// The caller's vectors, of any lengths, by record id. An id need not name a record. Nothing here is saved.
class EmbeddingStore {
 public:
  bool empty() const { return entries_.empty(); }

  // Replaces the id's earlier vector.
  void put(std::string_view id, Embedding vector);
  void erase(std::string_view id) { entries_.erase(id); }

  // The vectors of the query's length whose cosine with it is above 0. The ids last until the store changes.
  BestFirst similar_to(const Embedding& query) const;

 private:
  struct Entry {
    Embedding vector;
    float norm;
  };

  HashMap<std::string, Entry> entries_;
};

}  // namespace vesk
