#pragma once

#include <Python.h>

#include "binding/stubs.h"

namespace vesk {
struct EngineState;
}

namespace vesk::binding {

// The Python object behind `Vesk`.
struct EngineObject {
  PyObject header;
  EngineState* engine;  // Owned.
  // Owned, or null. It is kept here rather than in the engine so that the garbage collector can see it, and so that
  // the interpreter lock is all that guards it.
  PyObject* embedding_fn;
};

// Builds the type of `Vesk`. The module does so once, while it is made.
PyTypeObject* vesk_type_object();
// The type stub of `Vesk`, once the class is built.
StubClass describe_engine_class(Stubs& stubs);

}  // namespace vesk::binding
