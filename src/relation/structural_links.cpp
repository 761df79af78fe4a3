#include "relation/structural_links.h"

#include "record/conventions.h"

namespace vesk {
namespace {

using Records = std::vector<const Record*>;

// One namespace as it will be once the subject has been written.
class StructuralLinker {
 public:
  StructuralLinker(RecordEdits& edits, const Record& subject) : edits_(edits), subject_(subject) {}

  void link_changed_records() {
    Records changed = others_of(labels().unsettled(subject_.namespace_name));
    changed.push_back(&subject_);
    add_successors_of_subject(changed);

    if (const Record* profile = hub(Role::Profile, subject_.namespace_name)) link_family(*profile, changed);
    for (const Record* record : changed) link_project(*record);
  }

 private:
  const LabelIndex& labels() const { return edits_.table().labels(); }

  Records others_of(std::span<const Slot> slots) const {
    Records records;
    for (const Slot slot : slots) {
      const Record& record = edits_.table().at(slot);
      if (record.id != subject_.id && record.namespace_name == subject_.namespace_name) records.push_back(&record);
    }
    return records;
  }

  Records with_role(Role role, std::string_view key) const {
    Records records = others_of(labels().with_role(role, key));
    if (role_key(role, subject_) == key) records.push_back(&subject_);
    return records;
  }

  const Record* hub(Role role, std::string_view key) const { return oldest_of(with_role(role, key)); }

  // When the subject stops being a hub, the next in line has all the members to link.
  void add_successors_of_subject(Records& changed) const {
    const Record* before = edits_.table().find(subject_.id);
    if (!before) return;
    for (const Role role : {Role::Profile, Role::ProjectAnchor}) {
      const auto key = role_key(role, *before);
      if (const Record* successor = key ? hub(role, *key) : nullptr) append_unique(changed, successor);
    }
  }

  void link_family(const Record& profile, const Records& changed) {
    const bool profile_changed = contains(changed, &profile);
    for (const Record* member : profile_changed ? with_role(Role::FamilyMember, profile.namespace_name) : changed) {
      const auto relation = family_relation_of(*member);
      if (relation && member != &profile) edits_.link_both_ways(profile.id, member->id, *relation, kFamilyLinkWeight);
    }
  }

  void link_project(const Record& changed) {
    const auto project_id = changed.metadata_value(keys::kProjectId);
    const Record* anchor = project_id ? hub(Role::ProjectAnchor, *project_id) : nullptr;
    if (!anchor) return;
    for (const Record* member : anchor == &changed ? with_role(Role::Project, *project_id) : Records{&changed}) {
      if (member->has_tag(tags::kResearchProject)) continue;
      edits_.link_both_ways(anchor->id, member->id, link_types::kBelongsToProject, kProjectLinkWeight);
    }
  }

  RecordEdits& edits_;
  const Record& subject_;
};

}  // namespace

void link_structural_relations(RecordEdits& edits, const Record& subject) {
  StructuralLinker(edits, subject).link_changed_records();
}

void replace_with_structural_links(RecordTable& table, Record record) {
  const std::string namespace_name = record.namespace_name;
  RecordEdits edits(table, record);
  link_structural_relations(edits, record);
  std::vector<Record> changed = edits.take();
  changed.insert(changed.begin(), std::move(record));
  table.replace(std::move(changed));
  table.settle_structure(namespace_name);
}

}  // namespace vesk
