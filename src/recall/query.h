#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vesk {

constexpr uint64_t kDefaultTopK = 20;

// What a recall is asked. The text stays the caller's.
struct RecallQuery {
  static constexpr float kDefaultMinStrength = 0.1f;

  // An absent value takes its default.
  explicit RecallQuery(std::string_view query, std::optional<uint64_t> most = {}, std::optional<float> weakest = {},
                       std::optional<bool> expand = {})
      : text(query),
        top_k(most.value_or(kDefaultTopK)),
        min_strength(weakest.value_or(kDefaultMinStrength)),
        expand_connections(expand.value_or(true)) {}

  bool is_too_weak(float strength) const { return strength < min_strength; }

  std::string_view text;
  uint64_t top_k;
  float min_strength;
  bool expand_connections;
};

}  // namespace vesk
