#pragma once

#include <Python.h>

#include <concepts>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "base/fields.h"
#include "binding/object.h"
#include "record/links.h"
#include "record/namespaces.h"

// Conversions between C++ values and Python objects, chosen by the C++ type. binding/data_class.h adds the classes.
namespace vesk::binding {

template <class T>
struct Convert;

template <class T>
Object to_python(T&& value) {
  return Convert<std::remove_cvref_t<T>>::to(std::forward<T>(value));
}

template <class T>
T from_python(PyObject* object) {
  return Convert<T>::from(object);
}

[[noreturn]] void refuse_conversion(PyObject* object, std::string_view wanted);
// Puts the argument's name in front of a pending TypeError; any other exception stays as it is.
void blame_argument(std::string_view name);

template <class T>
T convert_argument(PyObject* object, std::string_view name) {
  try {
    return from_python<T>(object);
  } catch (const PythonError&) {
    blame_argument(name);
    throw;
  }
}

uint64_t unsigned_from_python(PyObject* object, uint64_t max);
int64_t signed_from_python(PyObject* object, int64_t min, int64_t max);
double float_from_python(PyObject* object);

// Each gives a tuple, so that a conversion which runs Python code cannot change what is being walked.
Object items_of_sequence(PyObject* object);
Object items_of_set(PyObject* object);
Object items_of_dict(PyObject* object);

template <class Visit>
void for_each_item(const Object& tuple, Visit visit) {
  for (Py_ssize_t i = 0; i < PyTuple_Size(tuple.get()); ++i) visit(PyTuple_GetItem(tuple.get(), i));
}

void set_item(const Object& dict, const Object& key, const Object& value);

template <>
struct Convert<Object> {
  static Object from(PyObject* object) { return Object::share(object); }
  static Object to(Object object) { return object; }
};

template <>
struct Convert<bool> {
  static bool from(PyObject* object);
  static Object to(bool value) { return Object::share(value ? Py_True : Py_False); }
};

template <std::unsigned_integral T>
struct Convert<T> {
  static T from(PyObject* object) {
    return static_cast<T>(unsigned_from_python(object, std::numeric_limits<T>::max()));
  }
  static Object to(T value) { return Object::own(PyLong_FromUnsignedLongLong(value)); }
};

template <std::signed_integral T>
struct Convert<T> {
  static T from(PyObject* object) {
    return static_cast<T>(signed_from_python(object, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  }
  static Object to(T value) { return Object::own(PyLong_FromLongLong(value)); }
};

template <std::floating_point T>
struct Convert<T> {
  static T from(PyObject* object) { return static_cast<T>(float_from_python(object)); }
  static Object to(T value) { return Object::own(PyFloat_FromDouble(value)); }
};

// The view lives as long as the str does, which for an argument is the whole call.
template <>
struct Convert<std::string_view> {
  static std::string_view from(PyObject* object);
  static Object to(std::string_view text);
};

template <>
struct Convert<std::string> {
  static std::string from(PyObject* object) { return std::string(from_python<std::string_view>(object)); }
  static Object to(std::string_view text) { return to_python(text); }
};

template <class T>
struct Convert<std::optional<T>> {
  static std::optional<T> from(PyObject* object) {
    if (object == Py_None) return std::nullopt;
    return from_python<T>(object);
  }
  template <class Optional>
  static Object to(Optional&& value) {
    return value ? to_python(*std::forward<Optional>(value)) : Object::none();
  }
};

template <class T>
struct Convert<std::vector<T>> {
  static std::vector<T> from(PyObject* object) {
    static_assert(!std::same_as<T, std::string_view>, "a sequence need not keep its items alive");
    std::vector<T> items;
    for_each_item(items_of_sequence(object), [&](PyObject* item) { items.push_back(from_python<T>(item)); });
    return items;
  }
  static Object to(const std::vector<T>& items) { return list_of(items.begin(), items.end()); }
  static Object to(std::vector<T>&& items) {
    return list_of(std::move_iterator(items.begin()), std::move_iterator(items.end()));
  }

 private:
  template <class Iterator>
  static Object list_of(Iterator item, Iterator end) {
    Object list = Object::own(PyList_New(0));
    for (; item != end; ++item) check(PyList_Append(list.get(), to_python(*item).get()));
    return list;
  }
};

template <>
struct Convert<StringSet> {
  static StringSet from(PyObject* object);
  static Object to(const StringSet& texts);
};

template <Mapping Map>
struct Convert<Map> {
  static Map from(PyObject* object) {
    Map map;
    for_each_item(items_of_dict(object), [&](PyObject* pair) {
      auto key = from_python<typename Map::key_type>(PyTuple_GetItem(pair, 0));
      map.insert_or_assign(std::move(key), from_python<typename Map::mapped_type>(PyTuple_GetItem(pair, 1)));
    });
    return map;
  }
  static Object to(const Map& map) {
    Object dict = Object::own(PyDict_New());
    for (const auto& [key, value] : map) set_item(dict, to_python(key), to_python(value));
    return dict;
  }
};

template <class... T>
struct Convert<std::tuple<T...>> {
  static Object to(const std::tuple<T...>& values) {
    const auto pack = [](const T&... value) {
      return Object::own(PyTuple_Pack(sizeof...(T), to_python(value).get()...));
    };
    return std::apply(pack, values);
  }
};

template <class... T>
struct Convert<std::variant<T...>> {
  static Object to(const std::variant<T...>& value) {
    return std::visit([](const auto& held) { return to_python(held); }, value);
  }
};

template <class T>
concept DictStruct = Described<T> &&(T::kInfo.form == PythonForm::Plain);

template <DictStruct T>
struct Convert<T> {
  static Object to(const T& object) {
    Object dict = Object::own(PyDict_New());
    for_each_field(kPythonFields<T>, [&](const auto& member) {
      const auto& value = std::invoke(member.access, object);
      if (!is_omitted(member, value)) check(PyDict_SetItemString(dict.get(), member.name, to_python(value).get()));
    });
    return dict;
  }
};

template <class E>
concept NamedEnum = DescribedEnum<E> &&(kEnumInfo<E>.type.form == PythonForm::Plain);

template <NamedEnum E>
struct Convert<E> {
  static Object to(E value) { return to_python(variant_name(value)); }
};

// An argument that is any sequence of integers from 0 to 255.
struct ByteString {
  std::string bytes;
};

template <>
struct Convert<ByteString> {
  static ByteString from(PyObject* object);
};

template <>
struct Convert<Namespaces> {
  static Namespaces from(PyObject* object);
};

template <>
struct Convert<LinkWeights<const Links>> {
  static Object to(LinkWeights<const Links> weights);
};

template <>
struct Convert<LinkTypes<const Links>> {
  static Object to(LinkTypes<const Links> types);
};

}  // namespace vesk::binding
