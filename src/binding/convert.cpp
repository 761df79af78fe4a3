#include "binding/convert.h"

#include "base/error.h"

namespace vesk::binding {
namespace {

std::string attribute_of_type(PyObject* object, const char* name) {
  const Object value = Object::own(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(object)), name));
  return from_python<std::string>(Object::own(PyObject_Str(value.get())).get());
}

[[noreturn]] void refuse_out_of_range() {
  PyErr_Clear();
  raise(PyExc_OverflowError, "out of range integral type conversion attempted");
}

Object take_pending_exception() {
  PyObject* type = nullptr;
  PyObject* value = nullptr;
  PyObject* traceback = nullptr;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  Py_XDECREF(type);
  Py_XDECREF(traceback);
  return Object::own(value);
}

bool is_numpy_bool(PyObject* object) {
  return attribute_of_type(object, "__name__").starts_with("bool") &&
         attribute_of_type(object, "__module__") == "numpy";
}

}  // namespace

void refuse_conversion(PyObject* object, std::string_view wanted) {
  raise(PyExc_TypeError,
        fmt::format("'{}' object cannot be converted to '{}'", attribute_of_type(object, "__qualname__"), wanted));
}

void blame_argument(std::string_view name) {
  if (PyErr_Occurred() != PyExc_TypeError) return;
  const Object reason = Object::own(PyObject_Str(take_pending_exception().get()));
  raise(PyExc_TypeError, fmt::format("argument '{}': {}", name, from_python<std::string_view>(reason.get())));
}

uint64_t unsigned_from_python(PyObject* object, uint64_t max) {
  const uint64_t value = PyLong_AsUnsignedLongLong(Object::own(PyNumber_Index(object)).get());
  if (PyErr_Occurred() || value > max) refuse_out_of_range();
  return value;
}

int64_t signed_from_python(PyObject* object, int64_t min, int64_t max) {
  const int64_t value = PyLong_AsLongLong(Object::own(PyNumber_Index(object)).get());
  if (PyErr_Occurred() || value < min || value > max) refuse_out_of_range();
  return value;
}

double float_from_python(PyObject* object) {
  const double value = PyFloat_AsDouble(object);
  if (value == -1.0 && PyErr_Occurred()) throw PythonError{};
  return value;
}

Object items_of_sequence(PyObject* object) {
  if (PyUnicode_Check(object)) raise(PyExc_TypeError, "a str cannot be taken as a list");
  if (!PySequence_Check(object)) refuse_conversion(object, "sequence");
  return Object::own(PySequence_Tuple(object));
}

Object items_of_set(PyObject* object) {
  if (!PyAnySet_Check(object)) refuse_conversion(object, "set");
  return Object::own(PySequence_Tuple(object));
}

Object items_of_dict(PyObject* object) {
  if (!PyDict_Check(object)) refuse_conversion(object, "dict");
  return Object::own(PySequence_Tuple(Object::own(PyDict_Items(object)).get()));
}

void set_item(const Object& dict, const Object& key, const Object& value) {
  check(PyDict_SetItem(dict.get(), key.get(), value.get()));
}

bool Convert<bool>::from(PyObject* object) {
  if (!PyBool_Check(object) && !is_numpy_bool(object)) refuse_conversion(object, "bool");
  return check(PyObject_IsTrue(object)) != 0;
}

std::string_view Convert<std::string_view>::from(PyObject* object) {
  if (!PyUnicode_Check(object)) refuse_conversion(object, "string");
  Py_ssize_t size = 0;
  const char* bytes = PyUnicode_AsUTF8AndSize(object, &size);
  if (!bytes) throw PythonError{};
  return {bytes, static_cast<size_t>(size)};
}

Object Convert<std::string_view>::to(std::string_view text) {
  return Object::own(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace"));
}

StringSet Convert<StringSet>::from(PyObject* object) {
  StringSet texts;
  for_each_item(items_of_set(object), [&](PyObject* item) { texts.insert(from_python<std::string>(item)); });
  return texts;
}

Object Convert<StringSet>::to(const StringSet& texts) {
  Object set = Object::own(PySet_New(nullptr));
  for (const std::string& text : texts) check(PySet_Add(set.get(), to_python(text).get()));
  return set;
}

ByteString Convert<ByteString>::from(PyObject* object) {
  if (PyBytes_Check(object)) return {std::string(PyBytes_AsString(object), static_cast<size_t>(PyBytes_Size(object)))};
  const auto values = from_python<std::vector<uint8_t>>(object);
  return {std::string(values.begin(), values.end())};
}

Namespaces Convert<Namespaces>::from(PyObject* object) {
  try {
    return {PyUnicode_Check(object) ? Strings{from_python<std::string>(object)} : from_python<Strings>(object)};
  } catch (const PythonError&) {
    if (!PyErr_ExceptionMatches(PyExc_Exception)) throw;
    PyErr_Clear();
    fail(ErrorKind::Type, "namespace must be a str, list[str], or None");
  }
}

Object Convert<LinkWeights<const Links>>::to(LinkWeights<const Links> weights) {
  Object dict = Object::own(PyDict_New());
  for (const Link& link : *weights.links) set_item(dict, to_python(link.target()), to_python(link.weight));
  return dict;
}

Object Convert<LinkTypes<const Links>>::to(LinkTypes<const Links> types) {
  Object dict = Object::own(PyDict_New());
  for (const Link& link : *types.links) {
    if (const auto type = link.type()) set_item(dict, to_python(link.target()), to_python(*type));
  }
  return dict;
}

}  // namespace vesk::binding
