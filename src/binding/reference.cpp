#include <fmt/format.h>

#include "base/text.h"
#include "binding/stubs.h"

namespace vesk::binding {
namespace {

// A table cell holds one line, and a bar would end it.
std::string cell(std::string_view text) {
  std::string flat;
  for (const char c : text) {
    if (c == '\n')
      flat += ' ';
    else if (c == '|')
      flat += "\\|";
    else
      flat += c;
  }
  return flat;
}

std::string signature_of(const StubCallable& callable) {
  std::vector<std::string> parameters;
  for (const StubParameter& parameter : callable.parameters) {
    std::string text = fmt::format("{}: {}", parameter.name, parameter.annotation);
    if (!parameter.default_text.empty()) text += " = " + parameter.default_text;
    parameters.push_back(std::move(text));
  }
  return fmt::format("{}({}) -> {}", callable.name, join(parameters, ", "), callable.result);
}

void add_callables(std::string& out, const std::vector<StubCallable>& callables) {
  for (const StubCallable& callable : callables) {
    out += fmt::format("- `{}`", signature_of(callable));
    if (!callable.doc.empty()) out += ": " + cell(callable.doc);
    out += "\n";
  }
}

void add_attributes(std::string& out, const StubClass& described) {
  if (described.attributes.empty()) return;
  out += "\n| attribute | type | |\n|---|---|---|\n";
  for (const StubAttribute& attribute : described.attributes) {
    std::string notes = cell(attribute.doc);
    if (attribute.settable && described.kind != StubKind::Dict) notes.insert(0, "settable. ");
    if (attribute.may_be_absent) notes.insert(0, "may be absent. ");
    out += fmt::format("| `{}` | `{}` | {} |\n", attribute.name, cell(attribute.annotation), notes);
  }
}

void add_class(std::string& out, const StubClass& described) {
  out += fmt::format("\n### {}\n\n", described.name);
  if (!described.doc.empty()) out += described.doc + "\n\n";
  if (!described.constants.empty()) {
    out += fmt::format("Values: {}.\n", join(described.constants, ", "));
  }
  if (described.constructor) {
    out += fmt::format("`{}`\n", signature_of({described.name, *described.constructor, described.name, ""}));
  } else if (described.kind == StubKind::Class) {
    out += "Returned by the engine; it cannot be constructed.\n";
  }
  add_attributes(out, described);
  if (!described.methods.empty()) {
    out += "\n";
    add_callables(out, described.methods);
  }
}

}  // namespace

std::string render_reference(const Stubs& stubs) {
  std::string out =
      "# API reference\n\n"
      "`make stubs` writes this page from the binding's own tables, as it writes `python/vesk/_core.pyi`. A result\n"
      "that is a dict is described under Dicts by the name that the stub gives its type.\n\n"
      "## Classes\n";
  for (const StubClass& described : stubs.classes) add_class(out, described);
  for (const StubClass& described : stubs.unlisted) add_class(out, described);
  out += "\n## Functions\n\n";
  add_callables(out, stubs.functions);
  out += "\n## Dicts\n";
  for (const StubClass& dict : stubs.dicts) add_class(out, dict);
  return out;
}

}  // namespace vesk::binding
