#pragma once

#include <Python.h>

#include <string>
#include <utility>

namespace vesk::binding {

// Thrown when a Python exception has been set and only has to reach the interpreter.
struct PythonError {};

// An owned reference. It is made, moved and destroyed only under the interpreter lock.
class Object {
 public:
  // Takes over the result of a C API call, which failed if it is null.
  static Object own(PyObject* result) {
    if (!result) throw PythonError{};
    return Object(result);
  }
  static Object share(PyObject* borrowed) { return Object(Py_NewRef(borrowed)); }
  static Object none() { return share(Py_None); }

  Object(Object&& other) noexcept : object_(other.release()) {}
  Object& operator=(Object&& other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Object() { Py_XDECREF(object_); }

  PyObject* get() const { return object_; }
  PyObject* release() { return std::exchange(object_, nullptr); }

 private:
  explicit Object(PyObject* object) : object_(object) {}

  PyObject* object_;
};

// For C API calls that report a failure by a negative number.
inline int check(int status) {
  if (status < 0) throw PythonError{};
  return status;
}

[[noreturn]] void raise(PyObject* exception_type, const std::string& message);

// Sets the Python exception that stands for the C++ exception being handled.
void set_python_exception();

// The frame of every call from Python: no C++ exception passes it. The action returns an Object.
template <class Action>
PyObject* call_method(Action&& action) {
  try {
    return action().release();
  } catch (...) {
    set_python_exception();
    return nullptr;
  }
}

// Lets other Python threads run while it lives.
class GilReleased {
 public:
  GilReleased() : thread_(PyEval_SaveThread()) {}
  GilReleased(const GilReleased&) = delete;
  GilReleased& operator=(const GilReleased&) = delete;
  ~GilReleased();

 private:
  PyThreadState* thread_;
};

// Holds the interpreter lock while it lives, whether or not the thread had it before.
class GilHeld {
 public:
  GilHeld();
  GilHeld(const GilHeld&) = delete;
  GilHeld& operator=(const GilHeld&) = delete;
  ~GilHeld() { PyGILState_Release(state_); }

 private:
  PyGILState_STATE state_;
};

}  // namespace vesk::binding
