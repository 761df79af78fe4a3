// Prints the type stub of vesk._core, which the binding describes as it builds the module.
#include <Python.h>

#include <cstdio>
#include <string>

#include "binding/stubs.h"

PyMODINIT_FUNC PyInit__core();

int main() {
  Py_InitializeEx(0);
  PyObject* module = PyInit__core();
  if (!module) {
    PyErr_Print();
    return 1;
  }
  const std::string stub = vesk::binding::render_stubs(vesk::binding::describe_module());
  std::fwrite(stub.data(), 1, stub.size(), stdout);
  Py_DECREF(module);
  return Py_FinalizeEx() == 0 ? 0 : 1;
}
