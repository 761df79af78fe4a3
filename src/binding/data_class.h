#pragma once

#include <Python.h>

#include <array>
#include <memory>
#include <optional>

#include "base/error.h"
#include "base/fields.h"
#include "binding/class_builder.h"
#include "binding/convert.h"
#include "record/record.h"

// The Python class of a described struct or enumeration. Each object owns a copy of its value.
namespace vesk::binding {

template <class T>
concept StructClass = Described<T> && !DictStruct<T>;
template <class T>
concept EnumClass = DescribedEnum<T> && !NamedEnum<T>;
template <class T>
concept DataClass = StructClass<T> || EnumClass<T>;

template <DataClass T>
constexpr TypeInfo info_of() {
  if constexpr (EnumClass<T>) {
    return kEnumInfo<T>.type;
  } else {
    return T::kInfo;
  }
}

template <class T>
struct Instance {
  PyObject header;
  T value;
};

template <class T>
T& value_of(PyObject* instance) {
  return reinterpret_cast<Instance<T>*>(instance)->value;
}

template <class T>
Object into_py_object(PyTypeObject* type, T value) {
  Object instance = Object::own(PyType_GenericAlloc(type, 0));
  std::construct_at(&value_of<T>(instance.get()), std::move(value));
  return instance;
}

template <class T>
void destroy_instance(PyObject* instance) {
  std::destroy_at(&value_of<T>(instance));
  free_object(instance);
}

// What Level and Record have beyond their fields. No other class has anything.
template <class T>
void add_special_members(ClassBuilder& /*builder*/) {}
template <>
void add_special_members<Level>(ClassBuilder& builder);
template <>
void add_special_members<Record>(ClassBuilder& builder);

// A slot, such as the printed form, that is a function of the value alone.
template <class T, auto Function>
PyObject* unary_slot(PyObject* self) {
  return call_method([&] { return to_python(Function(value_of<T>(self))); });
}

template <class T, size_t Index>
PyObject* get_field(PyObject* self, void* /*closure*/) {
  return call_method([&] {
    return to_python(std::invoke(std::get<Index>(kPythonFields<T>).access, std::as_const(value_of<T>(self))));
  });
}

template <class T, class F>
auto convert_field(const F& member, PyObject* value) {
  return convert_argument<std::remove_cvref_t<std::invoke_result_t<decltype(member.access), T&>>>(value, member.name);
}

template <class T, size_t Index>
int set_field(PyObject* self, PyObject* value, void* /*closure*/) {
  constexpr auto& kField = std::get<Index>(kPythonFields<T>);
  try {
    if (!value) fail(ErrorKind::Attribute, "can't delete attribute");
    value_of<T>(self).*kField.access = convert_field<T>(kField, value);
    return 0;
  } catch (...) {
    set_python_exception();
    return -1;
  }
}

template <class T>
const Signature& constructor_signature() {
  static const Signature signature = [] {
    Signature built(std::string(T::kInfo.name) + ".__new__");
    if constexpr (T::kInfo.form == PythonForm::RuleClass) {
      for_each_field(kPythonFields<T>, [&](const auto& member) { built.add(member.name, false); });
    }
    return built;
  }();
  return signature;
}

template <class T>
PyObject* construct(PyTypeObject* type, PyObject* positional, PyObject* keywords) {
  return call_method([&] {
    std::array<PyObject*, std::tuple_size_v<decltype(kPythonFields<T>)>> bound{};
    constructor_signature<T>().parse_call_arguments(positional, keywords, bound);
    T value{};
    if constexpr (T::kInfo.form == PythonForm::RuleClass) {
      size_t index = 0;
      for_each_field(kPythonFields<T>,
                     [&](const auto& member) { value.*member.access = convert_field<T>(member, bound[index++]); });
    }
    return into_py_object(type, std::move(value));
  });
}

template <StructClass T, size_t Index>
void add_attribute(ClassBuilder& builder) {
  constexpr auto& kField = std::get<Index>(kPythonFields<T>);
  setter set = nullptr;
  if constexpr (T::kInfo.form != PythonForm::ResultClass) set = &set_field<T, Index>;
  builder.attribute(kField.name, &get_field<T, Index>, set, kField.doc);
}

template <StructClass T, size_t... Index>
void add_attributes([[maybe_unused]] ClassBuilder& builder, std::index_sequence<Index...> /*indexes*/) {
  (add_attribute<T, Index>(builder), ...);
}

template <DataClass T>
ClassBuilder begin_class() {
  ClassBuilder builder(info_of<T>().name, info_of<T>().doc, sizeof(Instance<T>));
  builder.slot(Py_tp_dealloc, &destroy_instance<T>);
  return builder;
}

template <StructClass T>
PyTypeObject* build_class() {
  ClassBuilder builder = begin_class<T>();
  add_attributes<T>(builder, std::make_index_sequence<std::tuple_size_v<decltype(kPythonFields<T>)>>{});
  if constexpr (T::kInfo.form != PythonForm::ResultClass)
    builder.constructor(&construct<T>, constructor_signature<T>());
  add_special_members<T>(builder);
  return std::move(builder).build();
}

template <EnumClass E>
std::string qualified_variant_name(E value) {
  return fmt::format("{}.{}", info_of<E>().name, variant_name(value));
}

template <EnumClass E>
int64_t number_of(E value) {
  return static_cast<int64_t>(value);
}

// A variant equals the same variant of its own class, and its number. It has no order and no hash.
template <EnumClass E>
PyObject* compare_variant(PyObject* self, PyObject* other, int operation) {
  if (operation != Py_EQ && operation != Py_NE) return Py_NewRef(Py_NotImplemented);
  const int64_t number = Py_TYPE(other) == Py_TYPE(self) ? number_of(value_of<E>(other)) : PyLong_AsLongLong(other);
  if (PyErr_Occurred()) {
    PyErr_Clear();
    return Py_NewRef(Py_NotImplemented);
  }
  return PyBool_FromLong((number == number_of(value_of<E>(self))) == (operation == Py_EQ));
}

template <EnumClass E>
PyTypeObject* build_class() {
  ClassBuilder builder = begin_class<E>();
  builder.slot(Py_tp_repr, &unary_slot<E, &qualified_variant_name<E>>);
  builder.slot(Py_nb_int, &unary_slot<E, &number_of<E>>);
  builder.slot(Py_tp_richcompare, &compare_variant<E>);
  add_special_members<E>(builder);
  PyTypeObject* type = std::move(builder).build();

  size_t number = kEnumInfo<E>.first_value;
  for (const std::string_view name : kEnumInfo<E>.names) {
    const Object constant = into_py_object(type, static_cast<E>(number++));
    check(PyObject_SetAttr(as_object(type), to_python(name).get(), constant.get()));
  }
  return type;
}

template <DataClass T>
PyTypeObject* class_type_object() {
  // The interpreter lock guards this. A static initialiser could wait for its own lock while holding that one.
  static PyTypeObject* type = nullptr;
  if (!type) {
    PyTypeObject* built = build_class<T>();
    if (!type) type = built;
  }
  return type;
}

template <DataClass T>
struct Convert<T> {
  static T from(PyObject* object) {
    if (Py_TYPE(object) != class_type_object<T>()) refuse_conversion(object, info_of<T>().name);
    return value_of<T>(object);
  }
  static Object to(T value) { return into_py_object(class_type_object<T>(), std::move(value)); }
};

}  // namespace vesk::binding
