#include "consequence/polarity.h"

#include "base/text.h"
#include "record/conventions.h"

namespace vesk {
namespace {

using enum ConsequencePolarity;

constexpr std::string_view kSuccessWords[] = {"ok", "pass", "passed", "support", "success", "supports", "supported"};
constexpr std::string_view kFailureWords[] = {"fail", "panic", "refute", "failed", "refutes", "refuted", "failure"};

}  // namespace

std::string_view polarity_text(ConsequencePolarity polarity) {
  return std::array{"supports", "refutes", "inconclusive"}[static_cast<size_t>(polarity)];
}

std::string_view polarity_tag(ConsequencePolarity polarity) {
  constexpr std::array kTags{tags::kConsequenceSupport, tags::kConsequenceRefute, tags::kConsequenceInconclusive};
  return kTags[static_cast<size_t>(polarity)];
}

ConsequencePolarity consequence_polarity(int32_t trust, std::string_view consequence) {
  const std::string word = ascii_lower(trim(consequence));
  if (trust > 0 || contains(kSuccessWords, word)) return Supports;
  return trust < 0 || contains(kFailureWords, word) ? Refutes : Inconclusive;
}

std::string_view world_fact_from_output(int32_t exit_code, std::string_view output, std::string_view error_output,
                                        const Strings& success_markers, const Strings& failure_markers) {
  const std::string lower_output = ascii_lower(output);
  const std::string lower_error_output = ascii_lower(error_output);
  const auto was_printed = [&](std::string_view marker) {
    const std::string lower_marker = ascii_lower(marker);
    return has_substring(lower_output, lower_marker) || has_substring(lower_error_output, lower_marker);
  };

  if (std::ranges::any_of(failure_markers, was_printed)) return polarity_text(Refutes);
  if (std::ranges::any_of(success_markers, was_printed)) return polarity_text(Supports);
  return polarity_text(exit_code == 0 ? Inconclusive : Refutes);
}

ConsequencePolarity parse_world_fact(std::string_view fact) {
  const std::string word = ascii_lower(trim(fact));
  if (word == "supports" || word == "support") return Supports;
  return word == "refutes" || word == "refute" ? Refutes : Inconclusive;
}

}  // namespace vesk
