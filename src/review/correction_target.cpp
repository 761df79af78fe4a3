#include "review/correction_target.h"

#include "base/containers.h"
#include "table/record_table.h"

namespace vesk {

namespace {

template <class Value>
CorrectionTarget found_or_nothing(const Value* value) {
  if (!value) return std::monostate{};
  return value;
}

std::string_view namespace_of_target(const CorrectionTarget& target) {
  struct Namespace {
    std::string_view operator()(std::monostate) const { return {}; }
    std::string_view operator()(const Belief* belief) const { return namespace_of(*belief); }
    std::string_view operator()(const CausalPattern* pattern) const { return pattern->namespace_name; }
    std::string_view operator()(const PolicyHint* hint) const { return hint->namespace_name; }
    std::string_view operator()(const Record* record) const { return record->namespace_name; }
  };
  return std::visit(Namespace{}, target);
}

}  // namespace

CorrectionTarget resolve_correction_target(const KnowledgeViews& views, std::string_view target_kind,
                                           std::string_view target_id) {
  if (target_kind == "belief") return found_or_nothing(find_value(views.beliefs.beliefs, target_id));
  if (target_kind == "causal_pattern") return found_or_nothing(find_value(views.causal.patterns, target_id));
  if (target_kind == "policy_hint") return found_or_nothing(find_value(views.policies.hints, target_id));
  if (target_kind == "record") return found_or_nothing(views.records.find(target_id));
  return std::monostate{};
}

std::string correction_namespace(const KnowledgeViews& views, std::string_view target_kind,
                                 std::string_view target_id) {
  const CorrectionTarget target = resolve_correction_target(views, target_kind, target_id);
  if (std::holds_alternative<std::monostate>(target)) return std::string(namespace_of_key(target_id));
  return std::string(namespace_of_target(target));
}

}  // namespace vesk
