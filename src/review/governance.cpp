#include "review/governance.h"

#include <algorithm>

#include "base/containers.h"
#include "base/number.h"
#include "belief/instability.h"
#include "history/reflections.h"
#include "policy/summaries.h"
#include "review/review_order.h"
#include "table/record_table.h"

namespace vesk {
namespace {

constexpr float kHighInstability = 4.0f;
constexpr float kMediumInstability = 1.8f;
// More than the pressure listing ever gives, so that every area of the namespace counts.
constexpr uint64_t kAllPressureAreas = 64;

// The statuses of the namespaces that hold records, by name, with their record counts.
std::vector<NamespaceGovernanceStatus> statuses_with_records(const RecordTable& table,
                                                             const std::optional<Namespaces>& only) {
  std::vector<NamespaceGovernanceStatus> statuses;
  for (const auto& [name, slots] : table.labels().by_role(Role::Namespace).lists()) {
    if (slots.empty() || (only && !only->admits(name))) continue;
    statuses.push_back({.namespace_name = name, .record_count = slots.size()});
  }
  std::sort(statuses.begin(), statuses.end(),
            [](const auto& a, const auto& b) { return a.namespace_name < b.namespace_name; });
  return statuses;
}

// Finds a namespace's status by name; the statuses are sorted by it.
NamespaceGovernanceStatus* status_of(std::vector<NamespaceGovernanceStatus>& statuses, std::string_view name) {
  const auto found =
      std::lower_bound(statuses.begin(), statuses.end(), name,
                       [](const auto& status, std::string_view key) { return status.namespace_name < key; });
  return found != statuses.end() && found->namespace_name == name ? &*found : nullptr;
}

void count_beliefs(const BeliefEngine& layer, std::vector<NamespaceGovernanceStatus>& statuses) {
  for (const auto& [id, belief] : layer.beliefs) {
    // A key without ":" belongs to no namespace.
    if (belief.key.find(':') == std::string::npos) continue;
    NamespaceGovernanceStatus* status = status_of(statuses, namespace_of(belief));
    if (!status) continue;
    ++status->belief_count;
    if (has_high_volatility(belief)) ++status->high_volatility_belief_count;
    if (has_low_stability(belief)) ++status->low_stability_belief_count;
  }
}

void count_corrections(const KnowledgeViews& views, std::span<const CorrectionEntry> corrections,
                       std::vector<NamespaceGovernanceStatus>& statuses) {
  for (const CorrectionEntry& entry : corrections) {
    if (NamespaceGovernanceStatus* status = status_of(statuses, correction_namespace(views, entry))) {
      ++status->correction_count;
    }
  }
}

void count_suggestions(std::span<const SuggestedCorrection> suggestions,
                       std::vector<NamespaceGovernanceStatus>& statuses) {
  for (const SuggestedCorrection& suggestion : suggestions) {
    if (NamespaceGovernanceStatus* status = status_of(statuses, suggestion.namespace_name)) {
      ++status->suggested_correction_count;
    }
  }
}

void score(NamespaceGovernanceStatus& status) {
  status.correction_density = ratio(status.correction_count, status.record_count);
  status.instability_score = 1.5f * static_cast<float>(status.high_volatility_belief_count) +
                             1.2f * static_cast<float>(status.low_stability_belief_count) +
                             3.0f * status.correction_density +
                             0.8f * static_cast<float>(status.policy_pressure_area_count);
  status.instability_level = severity_of_score(status.instability_score, kHighInstability, kMediumInstability);
}

}  // namespace

std::vector<NamespaceGovernanceStatus> namespace_governance_status(const KnowledgeViews& views,
                                                                   const GovernanceInputs& inputs,
                                                                   const std::optional<Namespaces>& only) {
  std::vector<NamespaceGovernanceStatus> statuses = statuses_with_records(views.records, only);
  if (statuses.empty()) return statuses;
  count_beliefs(views.beliefs, statuses);
  count_corrections(views, inputs.corrections, statuses);
  count_suggestions(inputs.suggestions, statuses);

  const MaintenanceTrendSnapshot* last_cycle = inputs.trends.empty() ? nullptr : &inputs.trends.back();
  for (NamespaceGovernanceStatus& status : statuses) {
    status.policy_pressure_area_count =
        collect_policy_pressure_areas(views.policies, status.namespace_name, kAllPressureAreas).size();
    score(status);
    if (last_cycle) status.last_maintenance_cycle = last_cycle->timestamp;
    status.latest_dominant_phase = last_cycle ? last_cycle->dominant_phase : "none";
  }
  std::stable_sort(statuses.begin(), statuses.end(), [](const auto& a, const auto& b) {
    return score_key(b.instability_score) < score_key(a.instability_score);
  });
  return statuses;
}

}  // namespace vesk
