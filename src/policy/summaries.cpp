#include "policy/summaries.h"

#include <algorithm>
#include <array>
#include <map>

#include "base/number.h"

namespace vesk {
namespace {

constexpr uint64_t kDefaultPressureAreas = 10;
constexpr uint64_t kMaxPressureAreas = 25;
constexpr uint64_t kDefaultDomainSummaries = 12;
constexpr uint64_t kMaxDomainSummaries = 32;

constexpr float pressure_weight(PolicyActionKind kind) {
  return std::array{0.75f, 0.85f, 1.0f, 1.3f, 1.15f}[static_cast<size_t>(kind)];
}

// The figures of some set of hints.
struct HintTally {
  uint64_t total = 0;
  std::array<uint64_t, 4> by_state{};
  float strength_sum = 0;
  float risk_sum = 0;
  float pressure = 0;
  const PolicyHint* strongest = nullptr;  // Among the active hints that have any strength.

  void add(const PolicyHint& hint) {
    ++total;
    ++by_state[static_cast<size_t>(hint.state)];
    strength_sum += hint.policy_strength;
    risk_sum += hint.risk_score;
    if (!hint.is_active()) return;
    pressure += pressure_weight(hint.action_kind) * hint.policy_strength;
    // The hints come in the order of their ids, so the smallest wins a tie.
    if (hint.policy_strength > (strongest ? strongest->policy_strength : 0.0f)) strongest = &hint;
  }

  uint64_t in_state(PolicyHintState state) const { return by_state[static_cast<size_t>(state)]; }
  uint64_t active() const { return in_state(PolicyHintState::Stable) + in_state(PolicyHintState::Candidate); }

  // A summary with the fields that all three kinds share.
  template <class Summary>
  Summary summarize() const {
    Summary summary;
    summary.total_hints = total;
    summary.stable_hints = in_state(PolicyHintState::Stable);
    summary.candidate_hints = in_state(PolicyHintState::Candidate);
    summary.suppressed_hints = in_state(PolicyHintState::Suppressed);
    summary.rejected_hints = in_state(PolicyHintState::Rejected);
    summary.avg_policy_strength = ratio(strength_sum, total);
    summary.avg_risk_score = ratio(risk_sum, total);
    return summary;
  }
};

struct Area {
  std::string_view namespace_name;
  std::string_view domain;
  HintTally tally;
};

// By falling pressure and number of active hints, and then by name.
std::vector<Area> pressing_areas(const PolicyEngine& layer, std::optional<std::string_view> namespace_name,
                                 uint64_t limit) {
  std::map<std::pair<std::string_view, std::string_view>, HintTally> tallies;
  for (const auto& [id, hint] : layer.hints) {
    if (hint.is_in(namespace_name)) tallies[{hint.namespace_name, hint.domain}].add(hint);
  }
  std::vector<Area> areas;
  for (const auto& [name, tally] : tallies) areas.push_back({name.first, name.second, tally});
  sort_descending(areas, [](const Area& area) { return std::pair{area.tally.pressure, area.tally.active()}; });
  keep_first(areas, limit);
  return areas;
}

PolicyPressureArea pressure_of(const Area& area) {
  PolicyPressureArea pressure{.namespace_name = std::string(area.namespace_name),
                              .domain = std::string(area.domain),
                              .advisory_pressure = area.tally.pressure,
                              .active_hints = area.tally.active(),
                              .suppressed_hints = area.tally.in_state(PolicyHintState::Suppressed),
                              .rejected_hints = area.tally.in_state(PolicyHintState::Rejected)};
  if (const PolicyHint* strongest = area.tally.strongest) {
    pressure.strongest_hint_id = strongest->id;
    pressure.strongest_action_kind = lower_name(strongest->action_kind);
    pressure.strongest_policy_strength = strongest->policy_strength;
  }
  return pressure;
}

PolicyDomainSummary summary_of(const Area& area) {
  auto summary = area.tally.summarize<PolicyDomainSummary>();
  summary.namespace_name = area.namespace_name;
  summary.domain = area.domain;
  summary.active_hints = area.tally.active();
  summary.advisory_pressure = area.tally.pressure;
  return summary;
}

// By falling number of hints and mean strength, and then by name.
std::vector<PolicyActionSummary> summarize_actions(const PolicyEngine& layer) {
  std::map<std::string_view, HintTally> tallies;
  for (const auto& [id, hint] : layer.hints) tallies[lower_name(hint.action_kind)].add(hint);

  std::vector<PolicyActionSummary> summaries;
  for (const auto& [kind, tally] : tallies) {
    summaries.emplace_back(tally.summarize<PolicyActionSummary>()).action_kind = kind;
  }
  sort_descending(summaries, [](const auto& each) { return std::pair{each.total_hints, each.avg_policy_strength}; });
  return summaries;
}

}  // namespace

std::vector<PolicyPressureArea> collect_policy_pressure_areas(const PolicyEngine& layer,
                                                              std::optional<std::string_view> namespace_name,
                                                              std::optional<uint64_t> limit) {
  const uint64_t most = std::min(limit.value_or(kDefaultPressureAreas), kMaxPressureAreas);
  std::vector<PolicyPressureArea> report;
  for (const Area& area : pressing_areas(layer, namespace_name, most)) report.push_back(pressure_of(area));
  return report;
}

PolicyLifecycleSummary policy_lifecycle_summary(const PolicyEngine& layer, std::optional<uint64_t> action_limit,
                                                std::optional<uint64_t> domain_limit) {
  HintTally overall;
  for (const auto& [id, hint] : layer.hints) overall.add(hint);
  auto summary = overall.summarize<PolicyLifecycleSummary>();
  summary.active_hints = overall.active();

  summary.action_summaries = summarize_actions(layer);
  if (action_limit) keep_first(summary.action_summaries, *action_limit);

  const uint64_t most = std::min(domain_limit.value_or(kDefaultDomainSummaries), kMaxDomainSummaries);
  for (const Area& area : pressing_areas(layer, std::nullopt, most))
    summary.domain_summaries.push_back(summary_of(area));
  return summary;
}

}  // namespace vesk
