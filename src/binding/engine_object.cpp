#include "binding/engine_object.h"

#include <algorithm>
#include <memory>

#include "binding/subjects.h"
#include "engine/lifecycle.h"

namespace vesk::binding {
namespace {

const Signature& engine_signature() {
  static const Signature signature = [] {
    Signature built("Vesk.__new__");
    built.add("path", false);
    built.add("password", true);
    return built;
  }();
  return signature;
}

PyObject* new_engine_args(PyTypeObject* type, PyObject* positional, PyObject* keywords) {
  return call_method([&] {
    std::array<PyObject*, 2> bound{};
    engine_signature().parse_call_arguments(positional, keywords, bound);
    const auto path = convert_argument<std::string_view>(bound[0], "path");
    const auto password = convert_argument<std::optional<std::string_view>>(bound[1], "password");

    std::unique_ptr<EngineState> engine = open_engine(path, password);
    Object self = Object::own(PyType_GenericAlloc(type, 0));
    receiver<EngineObject>(self.get()).engine = engine.release();
    return self;
  });
}

PyObject* engine_repr(PyObject* self) {
  return call_method([&] { return to_python(describe_engine(receiver<EngineState>(self))); });
}

int visit_references(PyObject* self, visitproc visit, void* arg) {
  Py_VISIT(Py_TYPE(self));
  Py_VISIT(receiver<EngineObject>(self).embedding_fn);
  return 0;
}

int clear_references(PyObject* self) {
  Py_CLEAR(receiver<EngineObject>(self).embedding_fn);
  return 0;
}

void release_engine(PyObject* self) {
  PyObject_GC_UnTrack(self);
  clear_references(self);
  drop_engine(std::unique_ptr<EngineState>(receiver<EngineObject>(self).engine));
  free_object(self);
}

}  // namespace

constexpr const char* kEngineDoc = "Unified cognitive memory for AI agents.";

PyTypeObject* vesk_type_object() {
  ClassBuilder builder("Vesk", kEngineDoc, sizeof(EngineObject));
  builder.constructor(&new_engine_args, engine_signature());
  builder.slot(Py_tp_repr, &engine_repr);
  builder.slot(Py_tp_dealloc, &release_engine);
  builder.garbage_collected(&visit_references, &clear_references);
  builder.methods(all_methods());
  return std::move(builder).build();
}

StubClass describe_engine_class(Stubs& stubs) {
  StubClass described{.name = "Vesk", .doc = kEngineDoc};
  described.constructor = {{"path", "str", ""}, {"password", "str | None", "None"}};
  for (const DeclaredCallable& callable : declared_callables()) {
    if (!callable.is_method) continue;
    StubCallable method = callable.describe(stubs);
    method.name = callable.name;
    // The binding hands back the engine object itself, which it holds as a plain object.
    if (method.name == "__enter__") method.result = "Vesk";
    described.methods.push_back(std::move(method));
  }
  std::ranges::sort(described.methods, {}, &StubCallable::name);
  return described;
}

}  // namespace vesk::binding
