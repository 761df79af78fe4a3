#include "history/topology.h"

#include <algorithm>

#include "base/hash.h"

namespace vesk {

void bump_co_retrieval(Topology& topology, uint64_t from, uint64_t to) {
  constexpr float kStep = 0.02f;
  std::vector<Topology::Edge>& edges = topology.edges[from];
  const auto edge = std::ranges::find(edges, to, &Topology::Edge::target);
  if (edge == edges.end()) {
    edges.push_back({to, kStep});
  } else {
    edge->weight = std::min(edge->weight + kStep, 1.0f);
  }
}

void count_co_retrieval(Topology& topology, std::span<const std::string_view> ranked_ids) {
  constexpr size_t kCounted = 6;
  std::vector<uint64_t> nodes;
  for (const std::string_view id : ranked_ids.first(std::min(ranked_ids.size(), kCounted))) nodes.push_back(fnv1a(id));

  for (const uint64_t from : nodes) {
    for (const uint64_t to : nodes) {
      if (from != to) bump_co_retrieval(topology, from, to);
    }
  }
}

void decay_co_retrieval(Topology& topology) {
  constexpr float kRetention = 0.95f;
  constexpr float kSpentBelow = 0.01f;
  for (auto& [node, edges] : topology.edges) {
    for (Topology::Edge& edge : edges) edge.weight *= kRetention;
    std::erase_if(edges, [](const Topology::Edge& edge) { return edge.weight < kSpentBelow; });
  }
  boost::unordered::erase_if(topology.edges, [](const auto& entry) { return entry.second.empty(); });
}

}  // namespace vesk
