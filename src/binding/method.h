#pragma once

#include <Python.h>

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "binding/annotation.h"
#include "binding/data_class.h"
#include "binding/engine_object.h"
#include "binding/signature.h"
#include "binding/stubs.h"

// One declaration makes a Python method of a C++ function:
//
//   method<&end_session>("end_session", {"session_id"}, Gil::Release, "Optional documentation."),
//
// The function's first parameter is the EngineState (or the EngineObject). The types of the others give the
// conversions; a std::optional is a parameter that defaults to None, and "limit=20" declares any other default.
namespace vesk::binding {

enum class Gil { Hold, Release };

using Methods = std::vector<PyMethodDef>;
using ParameterNames = std::initializer_list<std::string_view>;

// What a call needs to know beyond the C++ function itself.
struct Declaration {
  Signature signature;
  Gil gil;
  const char* doc;
};

// Filled once, while the module is built. So a C++ function serves one Python name only.
template <auto Function>
inline const Declaration* declaration_of = nullptr;

struct Callable {
  const char* name;
  bool is_method;
  ParameterNames parameter_names;
  std::span<const bool> nullable;
  Gil gil;
  const char* doc;
  PyCFunction entry;
  DescribeCallable describe;
};

PyMethodDef declare(const Callable& callable, const Declaration*& declaration);
StubCallable describe_callable(const Declaration& declaration, std::vector<std::string> parameter_annotations,
                               std::string result_annotation);

template <class Action>
auto run_with(Gil gil, Action&& action) {
  if (gil == Gil::Hold) return action();
  const GilReleased released;
  return action();
}

// Converts the arguments in order, calls, and converts the result.
template <class... Value, size_t... Index, class Call>
Object convert_and_call(const Declaration& declaration, [[maybe_unused]] std::span<PyObject*> bound,
                        std::index_sequence<Index...> /*indexes*/, Call call) {
  [[maybe_unused]] const auto parameters = declaration.signature.parameters();
  [[maybe_unused]] std::tuple<Value...> values{convert_argument<Value>(bound[Index], parameters[Index].name)...};
  const auto action = [&] { return call(std::move(std::get<Index>(values))...); };
  if constexpr (std::is_void_v<decltype(action())>) {
    run_with(declaration.gil, action);
    return Object::none();
  } else {
    return to_python(run_with(declaration.gil, action));
  }
}

template <class Self>
Self& receiver(PyObject* self) {
  auto* object = reinterpret_cast<EngineObject*>(self);
  if constexpr (std::same_as<Self, EngineObject>) {
    return *object;
  } else {
    return *object->engine;
  }
}

// The C entry points of a function with these Python parameters. `Self` is void for a module function.
template <auto Function, class Result, class Self, class... Value>
struct Entry {
  static PyObject* with_arguments(PyObject* self, PyObject* const* arguments, Py_ssize_t count, PyObject* keywords) {
    return call_method([&] {
      const Declaration& declaration = *declaration_of<Function>;
      std::array<PyObject*, sizeof...(Value)> bound{};
      declaration.signature.parse_call_arguments(arguments, count, keywords, bound);
      return convert_and_call<Value...>(declaration, bound, std::index_sequence_for<Value...>{},
                                        [&](Value&&... values) {
                                          if constexpr (std::is_void_v<Self>) {
                                            return Function(std::move(values)...);
                                          } else {
                                            return Function(receiver<Self>(self), std::move(values)...);
                                          }
                                        });
    });
  }

  static PyObject* without_arguments(PyObject* self, PyObject* /*unused*/) {
    return with_arguments(self, nullptr, 0, nullptr);
  }

  static PyMethodDef define(const char* name, ParameterNames names, Gil gil, const char* doc) {
    static constexpr std::array<bool, sizeof...(Value)> kNullable{kIsOptional<Value>...};
    // CPython stores every kind of entry point as a PyCFunction and tells them apart by their flags.
    const PyCFunction entry = sizeof...(Value) == 0
                                  ? &without_arguments
                                  : reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&with_arguments));
    return declare({name, !std::is_void_v<Self>, names, kNullable, gil, doc, entry, &describe},
                   declaration_of<Function>);
  }

  static StubCallable describe(Stubs& stubs) {
    const Declaration& declaration = *declaration_of<Function>;
    return describe_callable(declaration, {annotation<Value>(stubs)...},
                             annotation<std::remove_cvref_t<Result>>(stubs));
  }
};

template <auto Function, class Result, class Self, class... Parameter>
Entry<Function, Result, Self, std::remove_cvref_t<Parameter>...> method_entry(Result (*)(Self&, Parameter...));

template <auto Function, class Result, class... Parameter>
Entry<Function, Result, void, std::remove_cvref_t<Parameter>...> function_entry(Result (*)(Parameter...));

template <auto Function>
PyMethodDef method(const char* name, ParameterNames names = {}, Gil gil = Gil::Hold, const char* doc = "") {
  return decltype(method_entry<Function>(Function))::define(name, names, gil, doc);
}

template <auto Function>
PyMethodDef module_function(const char* name, ParameterNames names, const char* doc = "") {
  return decltype(function_entry<Function>(Function))::define(name, names, Gil::Hold, doc);
}

}  // namespace vesk::binding
