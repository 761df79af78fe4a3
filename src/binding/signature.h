#pragma once

#include <Python.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::binding {

// The parameters of one Python callable, each of which may be given by position or by keyword.
class Signature {
 public:
  struct Parameter {
    std::string name;
    std::string default_text;           // As Python source; empty for a required parameter.
    PyObject* default_value = nullptr;  // Lives as long as the process.
  };

  // `callable` is how messages name it, such as "Vesk.store".
  explicit Signature(std::string callable) : callable_(std::move(callable)) {}

  // The declaration is a name, or a name with a default that is an integer or a text: `limit=20`, `mode="off"`.
  // A nullable parameter defaults to None.
  void add(std::string_view declaration, bool nullable);

  std::span<const Parameter> parameters() const { return parameters_; }
  // "a, b=None"
  std::string text() const;

  // Fills `bound` with a borrowed value or the default for each parameter, or throws the TypeError that says why the
  // call does not fit. The first form serves the fast calling convention, the second a tuple and a dict.
  void parse_call_arguments(PyObject* const* arguments, Py_ssize_t positional_count, PyObject* keyword_names,
                            std::span<PyObject*> bound) const;
  void parse_call_arguments(PyObject* positional, PyObject* keywords, std::span<PyObject*> bound) const;

 private:
  void check_positional_count(size_t count) const;
  void bind_keyword(PyObject* name, PyObject* value, std::span<PyObject*> bound) const;
  void bind_defaults(std::span<PyObject*> bound) const;

  std::string callable_;
  std::vector<Parameter> parameters_;
};

// The form in which CPython finds a text signature in a documentation string.
std::string signed_doc(std::string_view name, std::string_view parameters, std::string_view doc);

}  // namespace vesk::binding
