#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/fields.h"

namespace vesk {

// How lasting a record is.
enum class Level : uint8_t { Working = 1, Decisions, Domain, Identity };

constexpr auto describe(Level) {
  return enumeration(result_class("Level", "Cognitive memory level — determines decay rate and importance."),
                     {"Working", "Decisions", "Domain", "Identity"}, 1);
}

inline constexpr std::array kLevels{Level::Working, Level::Decisions, Level::Domain, Level::Identity};

// 0 to 3, for tables by level.
constexpr size_t index_of(Level level) { return static_cast<size_t>(level) - 1; }

constexpr bool is_core(Level level) { return level >= Level::Domain; }
constexpr bool is_cognitive(Level level) { return !is_core(level); }
constexpr std::string_view tier(Level level) { return is_core(level) ? "core" : "cognitive"; }
constexpr std::string_view dna(Level level) { return is_core(level) ? "user_core" : "general"; }

constexpr float decay_rate(Level level) { return std::array{0.8f, 0.9f, 0.95f, 0.99f}[index_of(level)]; }

constexpr std::string_view display_name(Level level) {
  return std::array{"WORKING", "DECISIONS", "DOMAIN", "IDENTITY"}[index_of(level)];
}

// One step up; Identity stays.
constexpr Level promoted(Level level) { return level == Level::Identity ? level : kLevels[index_of(level) + 1]; }

}  // namespace vesk
