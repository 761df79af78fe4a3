#include "base/text.h"
#include "binding/data_class.h"

namespace vesk::binding {
namespace {

constexpr size_t kReprContentChars = 40;

template <auto Function>
void add_level_attribute(ClassBuilder& builder, const char* name, const char* doc) {
  const getter get = [](PyObject* self, void* /*closure*/) { return unary_slot<Level, Function>(self); };
  builder.attribute(name, get, nullptr, doc);
}

std::string level_repr(Level level) { return fmt::format("Level.{}", display_name(level)); }

std::string record_repr(const Record& record) {
  const bool in_default = record.namespace_name == kDefaultNamespace;
  return fmt::format("Record(id='{}', level={}, strength={:.2f}{}, content='{}...')", record.id,
                     display_name(record.level), record.strength,
                     in_default ? "" : fmt::format(", ns='{}'", record.namespace_name),
                     first_chars(record.content, kReprContentChars));
}

}  // namespace

template <>
void add_special_members<Level>(ClassBuilder& builder) {
  builder.slot(Py_tp_repr, &unary_slot<Level, &level_repr>);
  builder.slot(Py_tp_str, &unary_slot<Level, &display_name>);
  add_level_attribute<&decay_rate>(builder, "decay_rate", "Get the decay rate for this level.");
  add_level_attribute<&dna>(builder, "dna", "Get the DNA classification string.");
  add_level_attribute<&tier>(builder, "tier", R"(Get the memory tier: "cognitive" or "core".)");
  add_level_attribute<&is_cognitive>(builder, "is_cognitive", "Check if this level is in the cognitive tier.");
  add_level_attribute<&is_core>(builder, "is_core", "Check if this level is in the core tier.");
}

template <>
void add_special_members<Record>(ClassBuilder& builder) {
  builder.slot(Py_tp_repr, &unary_slot<Record, &record_repr>);
}

}  // namespace vesk::binding
