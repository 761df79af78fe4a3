#include "binding/stubs.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "base/text.h"

namespace vesk::binding {
namespace {

constexpr std::string_view kIndent = "    ";

std::string python_string(std::string_view text) {
  std::string quoted = "\"\"\"";
  for (const char c : text) {
    if (c == '\\')
      quoted += "\\\\";
    else if (c == '"')
      quoted += "\\\"";
    else
      quoted += c;
  }
  return quoted + "\"\"\"";
}

void add_docstring(std::string& out, std::string_view doc, std::string_view indent) {
  if (doc.empty()) return;
  std::string indented;
  for (const std::string_view line : split(doc, '\n')) {
    if (!indented.empty()) indented += "\n";
    if (!line.empty() && !indented.empty()) indented += indent;
    indented += line;
  }
  out += fmt::format("{}{}\n", indent, python_string(indented));
}

std::string parameter_list(std::string_view first, const std::vector<StubParameter>& parameters) {
  std::vector<std::string> texts;
  if (!first.empty()) texts.emplace_back(first);
  for (const StubParameter& parameter : parameters) {
    std::string text = fmt::format("{}: {}", parameter.name, parameter.annotation);
    if (!parameter.default_text.empty()) text += " = " + parameter.default_text;
    texts.push_back(std::move(text));
  }
  return join(texts, ", ");
}

void add_callable(std::string& out, const StubCallable& callable, std::string_view self, std::string_view indent) {
  const std::string head = fmt::format("{}def {}({}) -> {}:", indent, callable.name,
                                       parameter_list(self, callable.parameters), callable.result);
  if (callable.doc.empty()) {
    out += head + " ...\n";
    return;
  }
  const std::string body_indent = std::string(indent) + std::string(kIndent);
  out += head + "\n";
  add_docstring(out, callable.doc, body_indent);
  out += body_indent + "...\n";
}

void add_attribute(std::string& out, const StubAttribute& attribute, StubKind kind) {
  const std::string indent(kIndent);
  if (kind == StubKind::Dict) {
    const std::string annotation =
        attribute.may_be_absent ? fmt::format("NotRequired[{}]", attribute.annotation) : attribute.annotation;
    out += fmt::format("{}{}: {}\n", indent, attribute.name, annotation);
    return;
  }
  if (attribute.settable) {
    out += fmt::format("{}{}: {}\n", indent, attribute.name, attribute.annotation);
    add_docstring(out, attribute.doc, indent);
    return;
  }
  out += fmt::format("{}@property\n", indent);
  add_callable(out, {attribute.name, {}, attribute.annotation, attribute.doc}, "self", indent);
}

void add_class(std::string& out, const StubClass& described) {
  const std::string indent(kIndent);
  if (described.kind == StubKind::Dict) {
    out += fmt::format("class {}(TypedDict):\n", described.name);
  } else {
    out += fmt::format("@final\nclass {}:\n", described.name);
  }
  add_docstring(out, described.doc, indent);
  for (const std::string& constant : described.constants) {
    out += fmt::format("{}{}: ClassVar[{}]\n", indent, constant, described.name);
  }
  for (const StubAttribute& attribute : described.attributes) add_attribute(out, attribute, described.kind);
  if (described.constructor) {
    add_callable(out, {"__init__", *described.constructor, "None", ""}, "self", indent);
  }
  if (described.kind == StubKind::Enumeration) out += indent + "def __int__(self) -> int: ...\n";
  for (const StubCallable& method : described.methods) add_callable(out, method, "self", indent);
  if (described.kind == StubKind::Dict && described.attributes.empty()) out += indent + "...\n";
}

}  // namespace

std::vector<DeclaredCallable>& declared_callables() {
  static std::vector<DeclaredCallable> callables;
  return callables;
}

std::vector<ModuleItem>& module_items() {
  static std::vector<ModuleItem> items;
  return items;
}

Stubs describe_module() {
  Stubs stubs;
  for (const ModuleItem& item : module_items()) {
    stubs.all.push_back(item.name);
    if (item.describe) {
      stubs.classes.push_back(item.describe(stubs));
      continue;
    }
    const auto found = std::ranges::find_if(declared_callables(), [&](const DeclaredCallable& callable) {
      return !callable.is_method && callable.name == item.name;
    });
    if (found == declared_callables().end()) throw std::logic_error("no declaration of " + item.name);
    StubCallable function = found->describe(stubs);
    function.name = item.name;
    stubs.functions.push_back(std::move(function));
  }
  // Classes that results hold but the module does not list. Describing one may refer to more.
  for (size_t index = 0; index < stubs.referred.size(); ++index) {
    const auto [name, describe] = stubs.referred[index];
    if (std::ranges::find(stubs.all, name) == stubs.all.end()) stubs.unlisted.push_back(describe(stubs));
  }
  return stubs;
}

std::string render_stubs(const Stubs& stubs) {
  std::string out =
      "# The types of vesk._core. `make stubs` writes this file from the binding's own tables: do not edit it.\n\n"
      "from collections.abc import Sequence\n"
      "from typing import Any, ClassVar, NotRequired, TypedDict, final\n\n";
  out += "__all__ = [\n";
  for (const std::string& name : stubs.all) out += fmt::format("{}\"{}\",\n", kIndent, name);
  out += "]\n";

  for (const StubClass& dict : stubs.dicts) {
    out += "\n\n";
    add_class(out, dict);
  }
  for (const StubClass& described : stubs.classes) {
    out += "\n\n";
    add_class(out, described);
  }
  for (const StubClass& described : stubs.unlisted) {
    out += "\n\n";
    add_class(out, described);
  }
  for (const StubCallable& function : stubs.functions) {
    out += "\n\n";
    add_callable(out, function, "", "");
  }
  return out;
}

}  // namespace vesk::binding
