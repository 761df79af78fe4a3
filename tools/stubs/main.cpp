// Prints the type stub of vesk._core, which the binding describes as it builds the module, or with --reference
// the API reference in Markdown.
#include <Python.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "binding/stubs.h"

PyMODINIT_FUNC PyInit__core();

int main(int argc, char** argv) {
  const bool reference = argc > 1 && std::string_view(argv[1]) == "--reference";
  Py_InitializeEx(0);
  PyObject* module = PyInit__core();
  if (!module) {
    PyErr_Print();
    return 1;
  }
  const vesk::binding::Stubs stubs = vesk::binding::describe_module();
  const std::string text = reference ? vesk::binding::render_reference(stubs) : vesk::binding::render_stubs(stubs);
  std::fwrite(text.data(), 1, text.size(), stdout);
  Py_DECREF(module);
  return Py_FinalizeEx() == 0 ? 0 : 1;
}
