#include "binding/object.h"

#include <unistd.h>

#include "base/error.h"

namespace vesk::binding {
namespace {

PyObject* exception_type_of(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Os: return PyExc_OSError;
    case ErrorKind::Value: return PyExc_ValueError;
    case ErrorKind::Type: return PyExc_TypeError;
    case ErrorKind::Overflow: return PyExc_OverflowError;
    case ErrorKind::Attribute: return PyExc_AttributeError;
    case ErrorKind::Runtime: break;
  }
  return PyExc_RuntimeError;
}

// Not an Exception, so that `except Exception` cannot hide a broken invariant.
PyObject* fault_type() {
  static PyObject* type = nullptr;
  if (!type) type = PyErr_NewException("vesk.InternalFault", PyExc_BaseException, nullptr);
  return type ? type : PyExc_BaseException;
}

void set_exception(PyObject* type, const std::string& message) {
  PyObject* text = PyUnicode_DecodeUTF8(message.data(), static_cast<Py_ssize_t>(message.size()), "replace");
  if (!text) return;
  PyErr_SetObject(type, text);
  Py_DECREF(text);
}

// An interpreter that is shutting down ends a daemon thread that asks for its lock, by unwinding the thread's stack.
// That would abort the process or release objects without the lock, so such a thread sleeps until the exit instead.
template <class Acquire>
auto take_gil(Acquire acquire) {
  try {
    return acquire();
  } catch (...) {
    while (true) pause();
  }
}

}  // namespace

void raise(PyObject* exception_type, const std::string& message) {
  set_exception(exception_type, message);
  throw PythonError{};
}

void set_python_exception() {
  try {
    throw;
  } catch (const PythonError&) {
    if (!PyErr_Occurred()) set_exception(PyExc_SystemError, "attempted to fetch exception but none was set");
  } catch (const Error& error) {
    set_exception(exception_type_of(error.kind()), error.message());
  } catch (const std::exception& fault) {
    set_exception(fault_type(), fault.what());
  }
}

GilReleased::~GilReleased() {
  take_gil([this] { PyEval_RestoreThread(thread_); });
}

GilHeld::GilHeld() : state_(take_gil(PyGILState_Ensure)) {}

}  // namespace vesk::binding
