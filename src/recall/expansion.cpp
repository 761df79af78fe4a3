#include "recall/expansion.h"

#include "base/best_first.h"

namespace vesk {
namespace {

constexpr int kHops = 2;
constexpr size_t kMostConnected = 30;
constexpr float kSpreadFactor = 0.6f;
constexpr float kSpreadFloor = 0.05f;

constexpr float kCauseFactor = 0.8f;
constexpr float kDecayByCauseStep[] = {1.0f, 0.9f, 0.9f * 0.9f};

// Lets each admitted record in once.
class Newcomers {
 public:
  Newcomers(const RecordTable& table, const Ranking& hits, const Admit& admit) : table_(table), admit_(admit) {
    for (const ScoredSlot& hit : hits) seen_.insert(hit.slot);
  }

  std::optional<Slot> let_in(std::string_view id) {
    const auto slot = table_.slot_of(id);
    return slot && admit_(*slot) && seen_.insert(*slot).second ? slot : std::nullopt;
  }

 private:
  const RecordTable& table_;
  const Admit& admit_;
  HashSet<Slot> seen_;
};

BestFirst spread_from(const RecordTable& table, const Ranking& frontier) {
  std::vector<ScoredId> reached;
  for (const auto& [slot, score] : frontier) {
    for (const Link& link : table.at(slot).links) {
      const float spread = score * link.weight * kSpreadFactor;
      if (spread >= kSpreadFloor) reached.push_back({link.target(), spread});
    }
  }
  return BestFirst(std::move(reached));
}

}  // namespace

Ranking connected_records(const RecordTable& table, const Ranking& hits, const Admit& admit) {
  Newcomers newcomers(table, hits, admit);
  Ranking added;
  for (int hop = 0; hop < kHops && added.size() < kMostConnected; ++hop) {
    BestFirst reached = spread_from(table, hop == 0 ? hits : added);
    while (added.size() < kMostConnected && !reached.empty()) {
      const auto [id, spread] = reached.take();
      if (const auto slot = newcomers.let_in(id)) added.push_back({*slot, spread});
    }
  }
  return added;
}

Ranking causing_records(const RecordTable& table, const Ranking& hits, const Admit& admit) {
  Newcomers newcomers(table, hits, admit);
  Ranking causes;
  for (const ScoredSlot& hit : hits) {
    Slot effect = hit.slot;
    for (const float decay : kDecayByCauseStep) {
      const std::optional<std::string>& cause_id = table.at(effect).caused_by_id;
      const auto cause = cause_id ? newcomers.let_in(*cause_id) : std::nullopt;
      if (!cause) break;
      causes.push_back({*cause, decay * (hit.score * kCauseFactor)});
      effect = *cause;
    }
  }
  return causes;
}

}  // namespace vesk
