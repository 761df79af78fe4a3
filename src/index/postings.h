#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "index/keys.h"
#include "index/posting_block.h"
#include "index/slot.h"

namespace vesk {

// Counts, for every slot, how many of a query's keys it holds.
//
// Appending to thousands of lists for each record would miss the cache thousands of times. So new members wait until
// there are enough for a block, and small blocks are rebuilt into larger ones. A removed member leaves a gap in its
// block, which is rebuilt once it is mostly gaps.
class Postings {
 public:
  // The keys of any member. A change may ask for those of members that it does not touch.
  using KeysOf = std::function<SharedKeys(Slot)>;
  // Returns the fewest hits that a slot needs from now on.
  using Visit = std::function<uint32_t(Slot, uint32_t hits)>;
  // For keys that only stand in for something finer: a slot's true hits, which are never more than its shared keys.
  using Recount = std::function<uint32_t(Slot)>;

  // The slots must not be members.
  void insert(std::span<const Slot> slots, const KeysOf& keys_of);
  // Slots that are not members are passed over.
  void remove(std::span<const Slot> slots, const KeysOf& keys_of);

  bool contains(Slot slot) const { return slot < places_.size() && places_[slot].position != kNowhere; }

  // Visits the members with at least `fewest` hits, which is 1 or more, in no order. Ends as soon as the visitor asks
  // for more hits than there are keys.
  void scan(std::span<const IndexKey> keys, uint32_t fewest, const Visit& visit) const;

  // At most `limit` admitted members, scored by their hits, best first.
  std::vector<ScoredSlot> most_hit(std::span<const IndexKey> keys, uint64_t limit, const Admit& admit,
                                   const KeysOf& keys_of, const Recount& recount = {}) const;

 private:
  static constexpr uint32_t kNowhere = UINT32_MAX;

  struct Member {
    Slot slot;
    SharedKeys keys;
  };

  struct Segment {
    PostingBlock block;
    std::vector<Slot> slots;  // By position; kNoSlot in a gap.
    size_t live;
  };

  struct Place {
    Segment* segment = nullptr;  // Null for a member that waits.
    uint32_t position = kNowhere;
  };

  static std::unique_ptr<Segment> segment_of(std::span<const Member> members);

  void enqueue(Slot slot, SharedKeys keys);
  void take_out(Slot slot);
  void dissolve(const std::function<bool(const Segment&)>& is_chosen, const KeysOf& keys_of);
  void settle(const KeysOf& keys_of);
  void build_segments();
  std::optional<std::vector<Slot>> admitted_if_few(const Admit& admit) const;
  // Those of `segments`, then the waiting members when `with_waiting`.
  void scan(std::span<const std::unique_ptr<Segment>> segments, bool with_waiting, std::span<const IndexKey> keys,
            uint32_t fewest, const Visit& visit) const;
  size_t halfway_segment() const;

  std::vector<std::unique_ptr<Segment>> segments_;
  std::vector<Member> waiting_;
  std::vector<Place> places_;  // By slot.
};

}  // namespace vesk
