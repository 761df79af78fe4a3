#pragma once

#include <cstdint>
#include <string_view>

#include "base/containers.h"
#include "base/fields.h"

namespace vesk {

// What an observation says about taking an action in a situation.
enum class ConsequencePolarity : uint8_t { Supports, Refutes, Inconclusive };

constexpr auto describe(ConsequencePolarity) {
  return enumeration(result_class("ConsequencePolarity"), {"Supports", "Refutes", "Inconclusive"});
}

// "supports", "refutes" or "inconclusive".
std::string_view polarity_text(ConsequencePolarity polarity);
std::string_view polarity_tag(ConsequencePolarity polarity);

// By the sign of the trust, or by a consequence that is one word of success or failure. A word of success wins over a
// negative trust.
ConsequencePolarity consequence_polarity(int32_t trust, std::string_view consequence);

// Judges a command by what it printed, whatever the ASCII case, and only then by its exit code. A clean exit alone
// proves nothing. The result is a polarity's text.
std::string_view world_fact_from_output(int32_t exit_code, std::string_view output, std::string_view error_output,
                                        const Strings& success_markers, const Strings& failure_markers);

// Any text but a form of "supports" or "refutes" is inconclusive.
ConsequencePolarity parse_world_fact(std::string_view fact);

}  // namespace vesk
