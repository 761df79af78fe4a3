#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "base/hash_map.h"

namespace vesk {

// Which records tend to be recalled together. A node is the FNV-1a hash of a record's id.
struct Topology {
  struct Edge {
    uint64_t target = 0;
    float weight = 0;

    static constexpr TypeInfo kInfo = plain_type("Edge");
    static constexpr auto fields() {
      return std::tuple{field("target", &Edge::target), field("weight", &Edge::weight)};
    }
  };

  HashMap<uint64_t, std::vector<Edge>> edges;  // Each list is in the order in which its edges arose.

  static constexpr TypeInfo kInfo = plain_type("Topology");
  static constexpr auto fields() { return std::tuple{field("edges", &Topology::edges)}; }
};

// Strengthens one direction of an edge, which need not exist yet.
void bump_co_retrieval(Topology& topology, uint64_t from, uint64_t to);

// Strengthens the edges between the first few records of a recall, both ways.
void count_co_retrieval(Topology& topology, std::span<const std::string_view> ranked_ids);

// Weakens every edge by one cycle, and drops those that are spent.
void decay_co_retrieval(Topology& topology);

}  // namespace vesk
