#include "belief/update.h"

#include "base/hash_map.h"
#include "base/number.h"
#include "belief/claim_keys.h"
#include "belief/hypotheses.h"

namespace vesk {
namespace {

// Null when the key names a belief that the file lacked.
Belief* find_or_create_belief(BeliefEngine& layer, const Claim& claim, BeliefPhaseReport& report) {
  if (const std::string* id = find_value(layer.key_index, claim.key)) return find_value(layer.beliefs, *id);

  std::string id = new_record_id();
  while (layer.beliefs.contains(id)) id = new_record_id();
  layer.key_index.emplace(claim.key, id);
  ++report.beliefs_created;

  Belief& belief = layer.beliefs[id];
  belief.id = std::move(id);
  belief.key = claim.key;
  belief.world_verdict = claim.inherited_verdict;
  return &belief;
}

void remove_hypotheses(BeliefEngine& layer, const Belief& belief) {
  for (const std::string& id : belief.hypothesis_ids) layer.hypotheses.erase(id);
}

void add_hypothesis(BeliefEngine& layer, const Hypothesis& hypothesis) {
  for (const std::string& record_id : hypothesis.prototype_record_ids) layer.record_index[record_id] = hypothesis.id;
  layer.hypotheses[hypothesis.id] = hypothesis;
}

void update_belief(BeliefEngine& layer, Belief& belief, const Claim& claim, double now, BeliefPhaseReport& report) {
  const std::vector<Hypothesis> hypotheses = build_hypotheses(belief.id, claim.records, now);
  remove_hypotheses(layer, belief);
  for (const Hypothesis& hypothesis : hypotheses) add_hypothesis(layer, hypothesis);

  const std::optional<std::string> old_winner = belief.winner_id;
  resolve_belief(belief, hypotheses, now);
  if (old_winner && belief.winner_id != old_winner) ++report.revisions;
  ++(belief.has_clear_winner() ? report.resolved : report.unresolved);
}

// Returns how many were removed.
uint64_t prune_stale_beliefs(BeliefEngine& layer, const std::vector<Claim>& claims) {
  HashSet<std::string_view> current;
  for (const Claim& claim : claims) current.insert(claim.key);
  const auto is_stale = [&](const StringMap::value_type& entry) { return !current.contains(entry.first); };

  uint64_t pruned = 0;
  for (const auto& entry : layer.key_index) {
    const Belief* belief = is_stale(entry) ? find_value(layer.beliefs, entry.second) : nullptr;
    if (!belief) continue;
    remove_hypotheses(layer, *belief);
    pruned += layer.beliefs.erase(entry.second);
  }
  std::erase_if(layer.key_index, is_stale);
  return pruned;
}

void prune_record_index(BeliefEngine& layer) {
  HashSet<std::string_view> members;
  for (const auto& [id, hypothesis] : layer.hypotheses) {
    members.insert(hypothesis.prototype_record_ids.begin(), hypothesis.prototype_record_ids.end());
  }
  std::erase_if(layer.record_index, [&](const auto& entry) { return !members.contains(entry.first); });
}

}  // namespace

BeliefPhaseReport update_beliefs(BeliefEngine& layer, ClaimsByGroup groups, double now) {
  BeliefPhaseReport report;
  const std::vector<Claim> claims = assign_claim_keys(layer, std::move(groups));
  for (const Claim& claim : claims) {
    if (claim.records.size() < 2) continue;
    if (Belief* belief = find_or_create_belief(layer, claim, report)) update_belief(layer, *belief, claim, now, report);
  }
  report.beliefs_pruned = prune_stale_beliefs(layer, claims);
  prune_record_index(layer);

  report.total_beliefs = layer.beliefs.size();
  report.total_hypotheses = layer.hypotheses.size();
  report.churn_rate = ratio(report.revisions, std::max<uint64_t>(report.total_beliefs, 1));
  return report;
}

}  // namespace vesk
