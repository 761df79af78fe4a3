#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "base/fields.h"

namespace vesk {

struct NeighborMassFootprint {
  std::bitset<512> bits;

  static constexpr TypeInfo kInfo =
      result_class("NeighborMassFootprint",
                   "A presence footprint over an entity's neighbor mass.\n\n"
                   "Each distinct neighbor id lights `NEIGHBOR_MASS_HASHES_PER_NEIGHBOR` bits.\n"
                   "Role similarity is the normalized Jaccard of two footprints' bits.");
  static constexpr auto fields() { return std::tuple{}; }
};

// How alike the roles of two entities are, from 0 to 1, judged by the ids of their neighbours.
float neighbor_mass_role_similarity(const std::vector<uint64_t>& neighbors_a, const std::vector<uint64_t>& neighbors_b);

}  // namespace vesk
