#include "binding/signature.h"

#include "base/error.h"
#include "base/text.h"
#include "binding/convert.h"

namespace vesk::binding {
namespace {

Object value_of_literal(const std::string& literal) {
  if (literal == "None") return Object::none();
  if (literal.starts_with('"')) return to_python(literal.substr(1, literal.size() - 2));
  return Object::own(PyLong_FromString(literal.c_str(), nullptr, 10));
}

// 'a' and 'b'; 'a', 'b', and 'c'
std::string list_of_names(Strings names) {
  for (std::string& name : names) name = fmt::format("'{}'", name);
  if (names.size() > 1) names.back().insert(0, "and ");
  return join(names, names.size() > 2 ? ", " : " ");
}

}  // namespace

void Signature::add(std::string_view declaration, bool nullable) {
  const auto pieces = split(declaration, '=');
  Parameter parameter{std::string(pieces[0]), std::string(pieces.size() > 1 ? pieces[1] : nullable ? "None" : "")};
  if (!parameter.default_text.empty()) parameter.default_value = value_of_literal(parameter.default_text).release();
  parameters_.push_back(std::move(parameter));
}

std::string Signature::text() const {
  Strings texts;
  for (const Parameter& parameter : parameters_) {
    texts.push_back(parameter.default_value ? parameter.name + "=" + parameter.default_text : parameter.name);
  }
  return join(texts, ", ");
}

void Signature::parse_call_arguments(PyObject* const* arguments, Py_ssize_t positional_count, PyObject* keyword_names,
                                     std::span<PyObject*> bound) const {
  check_positional_count(static_cast<size_t>(positional_count));
  std::copy_n(arguments, positional_count, bound.begin());
  const Py_ssize_t keyword_count = keyword_names ? PyTuple_Size(keyword_names) : 0;
  for (Py_ssize_t i = 0; i < keyword_count; ++i) {
    bind_keyword(PyTuple_GetItem(keyword_names, i), arguments[positional_count + i], bound);
  }
  bind_defaults(bound);
}

void Signature::parse_call_arguments(PyObject* positional, PyObject* keywords, std::span<PyObject*> bound) const {
  const auto count = static_cast<size_t>(PyTuple_Size(positional));
  check_positional_count(count);
  for (size_t i = 0; i < count; ++i) bound[i] = PyTuple_GetItem(positional, static_cast<Py_ssize_t>(i));
  PyObject* name = nullptr;
  PyObject* value = nullptr;
  for (Py_ssize_t position = 0; keywords && PyDict_Next(keywords, &position, &name, &value);) {
    bind_keyword(name, value, bound);
  }
  bind_defaults(bound);
}

void Signature::check_positional_count(size_t count) const {
  const size_t most = parameters_.size();
  if (count <= most) return;
  const auto required = static_cast<size_t>(std::ranges::count(parameters_, nullptr, &Parameter::default_value));
  const std::string taken = required == most ? std::to_string(most) : fmt::format("from {} to {}", required, most);
  fail(ErrorKind::Type, "{}() takes {} positional arguments but {} {} given", callable_, taken, count,
       count == 1 ? "was" : "were");
}

void Signature::bind_keyword(PyObject* name, PyObject* value, std::span<PyObject*> bound) const {
  const auto keyword = from_python<std::string_view>(name);
  const auto parameter = std::ranges::find(parameters_, keyword, &Parameter::name);
  if (parameter == parameters_.end()) {
    fail(ErrorKind::Type, "{}() got an unexpected keyword argument '{}'", callable_, keyword);
  }
  PyObject*& place = bound[static_cast<size_t>(parameter - parameters_.begin())];
  if (place) fail(ErrorKind::Type, "{}() got multiple values for argument '{}'", callable_, keyword);
  place = value;
}

void Signature::bind_defaults(std::span<PyObject*> bound) const {
  Strings missing;
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (!bound[i]) bound[i] = parameters_[i].default_value;
    if (!bound[i]) missing.push_back(parameters_[i].name);
  }
  if (missing.empty()) return;
  fail(ErrorKind::Type, "{}() missing {} required positional argument{}: {}", callable_, missing.size(),
       missing.size() == 1 ? "" : "s", list_of_names(missing));
}

std::string signed_doc(std::string_view name, std::string_view parameters, std::string_view doc) {
  return fmt::format("{}({})\n--\n\n{}", name, parameters, doc);
}

}  // namespace vesk::binding
