#include "index/postings.h"

#include <algorithm>
#include <future>

#include "base/containers.h"
#include "base/spare_threads.h"

namespace vesk {
namespace {

// A member is built into a segment of each of these sizes in turn. The counters of the largest fit the fastest cache.
constexpr size_t kSmallSegment = 128;
constexpr size_t kMediumSegment = 1024;
constexpr size_t kLargeSegment = 8192;

// Counters are looked at in runs, most of which hold nothing of interest.
constexpr size_t kRun = 16;

// Signed, because every processor has a vector instruction for that. A query has far fewer than 2^15 keys.
uint16_t greatest_of_run(const uint16_t* counts) {
  int16_t greatest = 0;
  for (size_t i = 0; i < kRun; ++i) greatest = std::max(greatest, static_cast<int16_t>(counts[i]));
  return static_cast<uint16_t>(greatest);
}

// Gathers the slots with the most hits. A tally of their hits tells, without any sorting, how many a newcomer needs.
class Leaders {
 public:
  Leaders(uint64_t limit, size_t most_hits) : limit_(limit), tally_(most_hits + 1) {}

  uint32_t fewest() const { return fewest_; }

  void offer(Slot slot, uint32_t hits) {
    if (hits < fewest_) return;
    offered_.push_back({slot, static_cast<float>(hits)});
    // A damaged list that repeats a key can have more hits than the query has keys.
    ++tally_[std::min<size_t>(hits, tally_.size() - 1)];
    ++leading_;
    while (leading_ - tally_[fewest_] >= limit_) leading_ -= tally_[fewest_++];
  }

  std::vector<ScoredSlot> ranked() && {
    std::erase_if(offered_, [&](const ScoredSlot& leader) { return leader.score < static_cast<float>(fewest_); });
    keep_best(offered_, limit_, [](const ScoredSlot& a, const ScoredSlot& b) { return ranks_before(a, b); });
    return std::move(offered_);
  }

 private:
  uint64_t limit_;
  std::vector<uint32_t> tally_;  // By number of hits.
  std::vector<ScoredSlot> offered_;
  uint32_t fewest_ = 1;
  size_t leading_ = 0;  // How many of those offered have at least `fewest_` hits.
};

}  // namespace

std::unique_ptr<Postings::Segment> Postings::segment_of(std::span<const Member> members) {
  std::vector<std::span<const IndexKey>> keys;
  std::vector<Slot> slots;
  for (const Member& member : members) {
    keys.emplace_back(*member.keys);
    slots.push_back(member.slot);
  }
  return std::make_unique<Segment>(Segment{PostingBlock(std::move(keys)), std::move(slots), members.size()});
}

void Postings::insert(std::span<const Slot> slots, const KeysOf& keys_of) {
  for (const Slot slot : slots) enqueue(slot, keys_of(slot));
  settle(keys_of);
}

void Postings::remove(std::span<const Slot> slots, const KeysOf& keys_of) {
  for (const Slot slot : slots) {
    if (contains(slot)) take_out(slot);
  }
  dissolve([](const Segment& segment) { return segment.live * 2 < segment.slots.size(); }, keys_of);
  settle(keys_of);
}

void Postings::enqueue(Slot slot, SharedKeys keys) {
  if (slot >= places_.size()) places_.resize(size_t{slot} + 1);
  waiting_.push_back({slot, std::move(keys)});
  places_[slot] = {nullptr, static_cast<uint32_t>(waiting_.size() - 1)};
}

void Postings::take_out(Slot slot) {
  const auto [segment, position] = places_[slot];
  if (segment) {
    segment->slots[position] = kNoSlot;
    --segment->live;
  } else {
    std::swap(waiting_[position], waiting_.back());
    places_[waiting_[position].slot].position = position;
    waiting_.pop_back();
  }
  places_[slot] = {};
}

// Sends the members of the chosen segments back to wait.
void Postings::dissolve(const std::function<bool(const Segment&)>& is_chosen, const KeysOf& keys_of) {
  std::erase_if(segments_, [&](const auto& segment) {
    if (!is_chosen(*segment)) return false;
    for (const Slot slot : segment->slots) {
      if (slot != kNoSlot) enqueue(slot, keys_of(slot));
    }
    return true;
  });
}

void Postings::settle(const KeysOf& keys_of) {
  if (waiting_.size() < kSmallSegment) return;
  for (const size_t size : {kMediumSegment, kLargeSegment}) {
    const auto is_smaller = [&](const Segment& segment) { return segment.slots.size() < size; };
    size_t available = waiting_.size();
    for (const auto& segment : segments_) available += is_smaller(*segment) ? segment->live : 0;
    if (available >= size) dissolve(is_smaller, keys_of);
  }
  build_segments();
}

void Postings::build_segments() {
  // Only a bulk load or a mass removal has several segments to build, and only those are worth threads.
  const auto policy =
      waiting_.size() < 2 * kLargeSegment ? std::launch::deferred : std::launch::async | std::launch::deferred;
  std::vector<std::future<std::unique_ptr<Segment>>> builds;
  std::span<const Member> rest = waiting_;
  while (rest.size() >= kSmallSegment) {
    const auto members = rest.last(std::min(rest.size(), kLargeSegment));
    builds.push_back(std::async(policy, segment_of, members));
    rest = rest.first(rest.size() - members.size());
  }

  for (auto& build : builds) {
    Segment& segment = *segments_.emplace_back(build.get());
    for (uint32_t position = 0; position < segment.live; ++position) {
      places_[segment.slots[position]] = {&segment, position};
    }
    waiting_.resize(waiting_.size() - segment.live);
  }
  waiting_.shrink_to_fit();
}

void Postings::scan(std::span<const IndexKey> keys, uint32_t fewest, const Visit& visit) const {
  scan(segments_, true, keys, fewest, visit);
}

void Postings::scan(std::span<const std::unique_ptr<Segment>> segments, bool with_waiting,
                    std::span<const IndexKey> keys, uint32_t fewest, const Visit& visit) const {
  std::vector<uint16_t> counts;
  for (const auto& segment : segments) {
    const std::vector<Slot>& slots = segment->slots;
    counts.assign(slots.size() + kRun, 0);
    segment->block.count_hits(keys, counts);
    for (size_t run = 0; run < slots.size(); run += kRun) {
      if (greatest_of_run(&counts[run]) < fewest) continue;
      for (size_t i = run; i < run + kRun; ++i) {
        if (counts[i] >= fewest && slots[i] != kNoSlot) fewest = visit(slots[i], counts[i]);
      }
      if (fewest > keys.size()) return;
    }
  }
  if (!with_waiting) return;

  const KeySet query(keys);
  for (const Member& member : waiting_) {
    const uint32_t hits = query.count_shared(*member.keys);
    if (hits >= fewest) fewest = visit(member.slot, hits);
  }
}

std::vector<ScoredSlot> Postings::most_hit(std::span<const IndexKey> keys, uint64_t limit, const Admit& admit,
                                           const KeysOf& keys_of, const Recount& recount) const {
  if (limit == 0 || keys.empty()) return {};
  if (const auto admitted = admitted_if_few(admit)) {
    Leaders leaders(limit, keys.size());
    const KeySet query(keys);
    for (const Slot slot : *admitted) {
      leaders.offer(slot, recount ? recount(slot) : query.count_shared(*keys_of(slot)));
    }
    return std::move(leaders).ranked();
  }

  const auto lead = [&](std::span<const std::unique_ptr<Segment>> segments, bool with_waiting) {
    Leaders leaders(limit, keys.size());
    scan(segments, with_waiting, keys, leaders.fewest(), [&](Slot slot, uint32_t hits) {
      if (admit(slot)) leaders.offer(slot, recount ? recount(slot) : hits);
      return leaders.fewest();
    });
    return std::move(leaders).ranked();
  };
  const size_t split = halfway_segment();
  if (split == 0) return lead(segments_, true);

  // Counting the hits takes most of a search of a large index, and two threads take half as long. The best of each
  // half's best are the best of all, since a slot that either half passed over has fewer hits than its leaders.
  // While many searches run, the spare threads serve them better whole.
  constexpr size_t kLeftIdle = 1;
  const std::span<const std::unique_ptr<Segment>> segments = segments_;
  std::vector<ScoredSlot> leaders;
  std::vector<ScoredSlot> others;
  side_by_side([&] { leaders = lead(segments.first(split), true); },
               [&] { others = lead(segments.subspan(split), false); }, kLeftIdle);
  leaders.insert(leaders.end(), others.begin(), others.end());
  keep_best(leaders, limit, ranks_before);
  return leaders;
}

// The first segment of the second half of the members, or 0 when there are too few to share the work.
size_t Postings::halfway_segment() const {
  constexpr size_t kFewestToShare = 2 * kLargeSegment;
  size_t members = 0;
  for (const auto& segment : segments_) members += segment->slots.size();
  if (members < kFewestToShare) return 0;

  size_t before = 0;
  for (size_t split = 0; split < segments_.size(); ++split) {
    if (2 * before >= members) return split;
    before += segments_[split]->slots.size();
  }
  return 0;
}

// Comparing a few members with the query costs less than counting the hits of all.
std::optional<std::vector<Slot>> Postings::admitted_if_few(const Admit& admit) const {
  constexpr size_t kFewIsOneIn = 128;
  std::vector<Slot> admitted;
  for (Slot slot = 0; slot < places_.size(); ++slot) {
    if (!contains(slot) || !admit(slot)) continue;
    admitted.push_back(slot);
    if (admitted.size() > places_.size() / kFewIsOneIn) return std::nullopt;
  }
  return admitted;
}

}  // namespace vesk
