#pragma once

#include <optional>
#include <string>
#include <vector>

// A description of the module for its type stub, python/vesk/_core.pyi. The binding records how to describe each
// method and class as it builds them; only the stub generator in tools/stubs asks for the descriptions.
namespace vesk::binding {

struct StubParameter {
  std::string name;
  std::string annotation;
  std::string default_text;  // As Python source; empty for a required parameter.
};

struct StubCallable {
  std::string name;
  std::vector<StubParameter> parameters;
  std::string result;
  std::string doc;
};

struct StubAttribute {
  std::string name;
  std::string annotation;
  std::string doc;
  bool settable = false;
  bool may_be_absent = false;  // In a dict: the key is left out rather than given None.
};

enum class StubKind { Class, Enumeration, Dict };

struct StubClass {
  std::string name;
  std::string doc;
  StubKind kind = StubKind::Class;
  std::vector<StubAttribute> attributes;
  std::vector<std::string> constants;                     // The variants of an enumeration.
  std::optional<std::vector<StubParameter>> constructor;  // Calling the class raises without one.
  std::vector<StubCallable> methods;
};

struct Stubs;
// The recorded describers. Each gives a complete description of one method, function or class.
using DescribeCallable = StubCallable (*)(Stubs&);
using DescribeClass = StubClass (*)(Stubs&);

// What the generator collects: the module's items in the order of `__all__`, and the dicts that they return.
struct Stubs {
  std::vector<std::string> all;
  std::vector<StubClass> classes;
  std::vector<StubClass> unlisted;  // Classes of results that the module does not list.
  std::vector<StubCallable> functions;
  std::vector<StubClass> dicts;

  // The classes that annotations name, which the module need not list.
  std::vector<std::pair<std::string, DescribeClass>> referred;

  void refer_to(const std::string& name, DescribeClass describe) {
    for (const auto& [known, _] : referred) {
      if (known == name) return;
    }
    referred.emplace_back(name, describe);
  }

  // Describes a dict once, under its name, and gives that name.
  template <class Describe>
  std::string dict(const std::string& name, Describe describe) {
    for (const StubClass& known : dicts) {
      if (known.name == name) return name;
    }
    StubClass described = describe(*this);
    dicts.push_back(std::move(described));
    return name;
  }
};

struct DeclaredCallable {
  const char* name;
  bool is_method;
  DescribeCallable describe;
};

struct ModuleItem {
  std::string name;
  DescribeClass describe;  // Empty for a module function.
};

std::vector<DeclaredCallable>& declared_callables();
std::vector<ModuleItem>& module_items();

// Everything that building the module recorded, in the order of `__all__`.
Stubs describe_module();

// The text of the stub file.
std::string render_stubs(const Stubs& stubs);
// The API reference in Markdown.
std::string render_reference(const Stubs& stubs);

}  // namespace vesk::binding
