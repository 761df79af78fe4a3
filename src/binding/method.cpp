#include "binding/method.h"

namespace vesk::binding {

PyMethodDef declare(const Callable& callable, const Declaration*& declaration) {
  if (callable.parameter_names.size() != callable.nullable.size()) {
    throw std::logic_error(fmt::format("{} is declared with the wrong number of parameter names", callable.name));
  }
  if (declaration) throw std::logic_error(fmt::format("the function behind {} is declared twice", callable.name));

  Signature signature(fmt::format("{}{}", callable.is_method ? "Vesk." : "", callable.name));
  for (size_t index = 0; const std::string_view name : callable.parameter_names) {
    signature.add(name, callable.nullable[index++]);
  }

  const bool has_parameters = !callable.nullable.empty();
  std::string parameters = signature.text();
  if (callable.is_method) parameters.insert(0, has_parameters ? "$self, " : "$self");
  const std::string& doc = keep_forever(signed_doc(callable.name, parameters, callable.doc));

  declaration = &keep_forever(Declaration{std::move(signature), callable.gil, callable.doc});
  declared_callables().push_back({callable.name, callable.is_method, callable.describe});
  return {callable.name, callable.entry, has_parameters ? METH_FASTCALL | METH_KEYWORDS : METH_NOARGS, doc.c_str()};
}

StubCallable describe_callable(const Declaration& declaration, std::vector<std::string> parameter_annotations,
                               std::string result_annotation) {
  StubCallable described{.result = std::move(result_annotation), .doc = declaration.doc};
  for (size_t index = 0; const Signature::Parameter& parameter : declaration.signature.parameters()) {
    described.parameters.push_back({parameter.name, std::move(parameter_annotations[index++]), parameter.default_text});
  }
  return described;
}

}  // namespace vesk::binding
