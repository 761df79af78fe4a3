#include "binding/class_builder.h"

#include "base/error.h"
#include "binding/convert.h"

namespace vesk::binding {
namespace {

PyObject* refuse_construction(PyTypeObject* type, PyObject* /*positional*/, PyObject* /*keywords*/) {
  return call_method([&]() -> Object {
    const Object name = Object::own(PyObject_GetAttrString(as_object(type), "__name__"));
    fail(ErrorKind::Type, "No constructor defined for {}", from_python<std::string_view>(name.get()));
  });
}

// The interpreter's tables end in an empty entry.
template <class Entry>
Entry* lasting_table(std::vector<Entry> entries) {
  entries.emplace_back();
  return keep_forever(std::move(entries)).data();
}

}  // namespace

ClassBuilder::ClassBuilder(const char* name, const char* doc, size_t object_size)
    : name_(name), doc_(doc), object_size_(object_size) {
  slot(Py_tp_new, &refuse_construction);
}

void ClassBuilder::attribute(const char* name, getter get, setter set, const char* doc) {
  attributes_.push_back({name, get, set, doc, nullptr});
}

void ClassBuilder::constructor(newfunc construct, const Signature& signature) {
  slot(Py_tp_new, construct);
  doc_ = signed_doc(name_, signature.text(), doc_);
}

void ClassBuilder::garbage_collected(traverseproc traverse, inquiry clear) {
  flags_ |= Py_TPFLAGS_HAVE_GC;
  slot(Py_tp_traverse, traverse);
  slot(Py_tp_clear, clear);
}

PyTypeObject* ClassBuilder::build() && {
  if (!doc_.empty()) set_slot(Py_tp_doc, doc_.data());
  set_slot(Py_tp_getset, lasting_table(std::move(attributes_)));
  set_slot(Py_tp_methods, lasting_table(std::move(methods_)));
  slots_.emplace_back();

  PyType_Spec spec{keep_forever("builtins." + name_).c_str(), static_cast<int>(object_size_), 0, flags_, slots_.data()};
  PyObject* type = PyType_FromSpec(&spec);
  if (!type) {
    PyErr_Print();
    throw std::runtime_error("failed to create type object for " + name_);
  }
  return reinterpret_cast<PyTypeObject*>(type);
}

void ClassBuilder::set_slot(int id, void* value) {
  std::erase_if(slots_, [id](const PyType_Slot& earlier) { return earlier.slot == id; });
  slots_.push_back({id, value});
}

void free_object(PyObject* object) {
  PyTypeObject* type = Py_TYPE(object);
  reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free))(object);
  Py_DECREF(as_object(type));
}

}  // namespace vesk::binding
