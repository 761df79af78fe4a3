#pragma once

#include <Python.h>

#include <string>
#include <string_view>
#include <vector>

#include "binding/object.h"
#include "binding/signature.h"

namespace vesk::binding {

// Collects the parts of a Python class that cannot be subclassed and has no instance dictionary.
class ClassBuilder {
 public:
  ClassBuilder(const char* name, const char* doc, size_t object_size);

  // A later function for the same slot replaces an earlier one.
  template <class Function>
  void slot(int id, Function* function) {
    set_slot(id, reinterpret_cast<void*>(function));
  }
  void attribute(const char* name, getter get, setter set, const char* doc);
  // Without one, calling the class raises TypeError.
  void constructor(newfunc construct, const Signature& signature);
  void methods(std::vector<PyMethodDef> definitions) { methods_ = std::move(definitions); }
  void garbage_collected(traverseproc traverse, inquiry clear);

  // The type lives as long as the process.
  PyTypeObject* build() &&;

 private:
  void set_slot(int id, void* value);

  std::string name_;
  std::string doc_;
  size_t object_size_;
  unsigned flags_ = Py_TPFLAGS_DEFAULT;
  std::vector<PyType_Slot> slots_;
  std::vector<PyGetSetDef> attributes_;
  std::vector<PyMethodDef> methods_;
};

// Gives a value the life of the process, for the tables that the interpreter points into.
template <class T>
T& keep_forever(T value) {
  return *new T(std::move(value));
}

inline PyObject* as_object(PyTypeObject* type) { return reinterpret_cast<PyObject*>(type); }

// Returns the memory of an object whose C++ parts have been destroyed.
void free_object(PyObject* object);

}  // namespace vesk::binding
