#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/hash_map.h"
#include "index/slot_lists.h"
#include "record/namespaces.h"
#include "table/roles.h"

namespace vesk {

// Finds records by their tags and roles. It belongs to RecordTable, which keeps it in step. Every list of slots is
// ascending and lasts until the table changes.
class LabelIndex {
 public:
  struct Filed {
    Slot slot;
    const Record* record;
  };

  std::span<const Slot> with_tag(std::string_view tag) const { return tags_.find(tag); }
  std::span<const Slot> with_role(Role role, std::string_view key) const { return by_role(role).find(key); }

  // A tag stays listed after its last record has left, until the directory is opened again.
  const SlotLists& tags() const { return tags_; }
  const SlotLists& by_role(Role role) const { return roles_[static_cast<size_t>(role)]; }

  // These answer for a slot without touching its record, for searches that ask about many.
  Admit in_namespaces(const Namespaces& namespaces) const;
  double created_at(Slot slot) const { return creation_times_[slot]; }
  // How many different tags the record has. Nothing when one of them is not in lower case.
  std::optional<uint32_t> lower_case_tag_count(Slot slot) const { return slots_[slot].lower_case_tag_count; }

  // The hubs and members of structural links in a namespace that changed since its links were last settled.
  std::vector<Slot> unsettled(std::string_view namespace_name) const;

  void add(Slot slot, const Record& record);
  // Takes the records as they were when they were added.
  void remove(std::span<const Filed> leaving);
  void note_change(Slot slot);
  void settle(std::string_view namespace_name);
  void drop_empty_tags() { tags_.drop_empty_keys(); }

 private:
  struct SlotLabels {
    uint32_t namespace_number = 0;
    std::optional<uint32_t> lower_case_tag_count;
    bool structural = false;
  };

  uint32_t number_of_namespace(const std::string& name);
  void remove_role(Role role, std::span<const Filed> leaving);

  SlotLists tags_{SlotLists::EmptyKeys::Keep};
  std::array<SlotLists, kRoles.size()> roles_;
  std::vector<SlotLabels> slots_;
  std::vector<double> creation_times_;  // By slot, and apart from the rest so that more of them fit the cache.
  HashMap<std::string, uint32_t> namespace_numbers_;
  std::vector<HashSet<Slot>> unsettled_;  // By namespace number.
};

}  // namespace vesk
