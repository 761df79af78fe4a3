#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/containers.h"

namespace vesk {

// What a cross-namespace digest is asked to build.
struct CrossNamespaceDigestOptions {
  uint64_t min_record_count = 1;            // A namespace with fewer records is left out.
  uint64_t top_concepts_limit = 5;          // From 1 to 10.
  float pairwise_similarity_threshold = 0;  // From 0 to 1, or NaN, which lists every pair.
  bool compact_summary = false;             // Counts only: every list of a profile and of a pair stays empty.

  // The dimensions. Each one that is off leaves its lists empty or its figures absent.
  bool concepts = true;
  bool tags = true;
  bool structural = true;
  bool causal = true;
  bool belief_states = true;
  bool corrections = true;
};

// A dimension by its canonical name, with the names that a caller may switch it on by.
struct DigestDimension {
  std::string_view name;
  std::array<std::string_view, 3> accepted;
  bool CrossNamespaceDigestOptions::*switch_on;
};

// In the order in which a digest lists them.
inline constexpr std::array<DigestDimension, 6> kDigestDimensions{{
    {"concepts", {"concepts"}, &CrossNamespaceDigestOptions::concepts},
    {"tags", {"tags"}, &CrossNamespaceDigestOptions::tags},
    {"structural", {"structural"}, &CrossNamespaceDigestOptions::structural},
    {"causal", {"causal"}, &CrossNamespaceDigestOptions::causal},
    {"belief_states", {"beliefs", "belief_state", "belief_states"}, &CrossNamespaceDigestOptions::belief_states},
    {"corrections", {"corrections", "correction_density"}, &CrossNamespaceDigestOptions::corrections},
}};

// The options of a call. Nothing given means the default; a limit and a threshold out of range are brought into it.
// A list of dimensions switches on those it names, trimmed and in any ASCII case, and ignores any other text; without
// a list every dimension is on.
CrossNamespaceDigestOptions digest_options(std::optional<uint64_t> top_concepts_limit,
                                           std::optional<uint64_t> min_record_count,
                                           std::optional<double> pairwise_similarity_threshold,
                                           const std::optional<Strings>& include_dimensions,
                                           std::optional<bool> compact_summary);

// The canonical names of the dimensions that are on, in the order of kDigestDimensions.
Strings included_dimensions(const CrossNamespaceDigestOptions& options);

}  // namespace vesk
