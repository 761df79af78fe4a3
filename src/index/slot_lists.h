#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/hash_map.h"
#include "index/slot.h"

namespace vesk {

// Texts, each with the ascending slots that are filed under it.
class SlotLists {
 public:
  enum class EmptyKeys { Keep, Drop };
  using Entries = std::vector<std::pair<std::string, Slot>>;

  SlotLists() = default;
  explicit SlotLists(EmptyKeys empty_keys) : empty_keys_(empty_keys) {}

  std::span<const Slot> find(std::string_view key) const;
  const HashMap<std::string, std::vector<Slot>>& lists() const { return lists_; }

  // Filing a slot twice under one key files it once.
  void add(std::string_view key, Slot slot);
  // Passes over each list once, however many of its slots leave.
  void remove(Entries entries);
  void drop_empty_keys();

 private:
  HashMap<std::string, std::vector<Slot>> lists_;
  EmptyKeys empty_keys_ = EmptyKeys::Drop;
};

}  // namespace vesk
