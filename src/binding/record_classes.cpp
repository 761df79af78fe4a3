#include "base/text.h"
#include "binding/annotation.h"
#include "binding/data_class.h"

namespace vesk::binding {
namespace {

constexpr size_t kReprContentChars = 40;

// A read-only attribute of a level that a function of the level computes.
template <auto Function>
struct LevelAttribute {
  const char* name;
  const char* doc;

  void add_to(ClassBuilder& builder) const {
    const getter get = [](PyObject* self, void* /*closure*/) { return unary_slot<Level, Function>(self); };
    builder.attribute(name, get, nullptr, doc);
  }

  StubAttribute describe(Stubs& stubs) const {
    return {name, annotation<std::remove_cvref_t<std::invoke_result_t<decltype(Function), Level>>>(stubs), doc};
  }
};

constexpr std::tuple kLevelAttributes{
    LevelAttribute<&decay_rate>{"decay_rate", "Get the decay rate for this level."},
    LevelAttribute<&dna>{"dna", "Get the DNA classification string."},
    LevelAttribute<&tier>{"tier", R"(Get the memory tier: "cognitive" or "core".)"},
    LevelAttribute<&is_cognitive>{"is_cognitive", "Check if this level is in the cognitive tier."},
    LevelAttribute<&is_core>{"is_core", "Check if this level is in the core tier."},
};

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
  std::apply([&](const auto&... attribute) { (attribute.add_to(builder), ...); }, kLevelAttributes);
}

template <>
void describe_special_members<Level>(StubClass& described, Stubs& stubs) {
  std::apply([&](const auto&... attribute) { (described.attributes.push_back(attribute.describe(stubs)), ...); },
             kLevelAttributes);
}

template <>
void add_special_members<Record>(ClassBuilder& builder) {
  builder.slot(Py_tp_repr, &unary_slot<Record, &record_repr>);
}

}  // namespace vesk::binding
