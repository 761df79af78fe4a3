#include "relation/neighbor_mass.h"

#include "base/bytes.h"
#include "base/hash.h"
#include "base/number.h"

namespace vesk {
namespace {

constexpr uint8_t NEIGHBOR_MASS_HASHES_PER_NEIGHBOR = 3;

NeighborMassFootprint build_neighbor_footprint(const std::vector<uint64_t>& ids) {
  NeighborMassFootprint footprint;
  for (const uint64_t id : ids) {
    for (uint8_t round = 0; round < NEIGHBOR_MASS_HASHES_PER_NEIGHBOR; ++round) {
      std::string bytes;
      put_number<uint8_t>(bytes, round);
      put_number<uint64_t>(bytes, id);
      footprint.bits.set(fnv1a(bytes) % footprint.bits.size());
    }
  }
  return footprint;
}

}  // namespace

float neighbor_mass_role_similarity(const std::vector<uint64_t>& neighbors_a,
                                    const std::vector<uint64_t>& neighbors_b) {
  const auto a = build_neighbor_footprint(neighbors_a).bits;
  const auto b = build_neighbor_footprint(neighbors_b).bits;
  return ratio((a & b).count(), (a | b).count());
}

}  // namespace vesk
