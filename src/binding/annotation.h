#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "binding/data_class.h"
#include "binding/stubs.h"

// The Python annotation of a C++ type, as the conversions of binding/convert.h and binding/data_class.h treat it, and
// the description of a data class for the type stub.
namespace vesk::binding {

template <class T>
std::string annotation(Stubs& stubs);
template <DataClass T>
StubClass describe_class(Stubs& stubs);

template <class T>
inline constexpr bool kIsVector = false;
template <class T>
inline constexpr bool kIsVector<std::vector<T>> = true;

template <class T>
struct Alternatives;
template <class... T>
struct Alternatives<std::variant<T...>> {
  static std::string join(Stubs& stubs, std::string_view separator) {
    std::string joined;
    ((joined += (joined.empty() ? "" : std::string(separator)) + annotation<T>(stubs)), ...);
    return joined;
  }
};
template <class... T>
struct Alternatives<std::tuple<T...>> : Alternatives<std::variant<T...>> {};

// The attributes of a described struct, as its Python class or dict shows them.
template <Described T>
std::vector<StubAttribute> attributes_of(Stubs& stubs) {
  std::vector<StubAttribute> attributes;
  for_each_field(kPythonFields<T>, [&](const auto& member) {
    using Value = std::remove_cvref_t<std::invoke_result_t<decltype(member.access), const T&>>;
    attributes.push_back({member.name, annotation<Value>(stubs), member.doc ? member.doc : "",
                          T::kInfo.form != PythonForm::ResultClass, member.omit_none});
  });
  return attributes;
}

template <class T>
std::string annotation(Stubs& stubs) {
  if constexpr (std::is_void_v<T>) {
    return "None";
  } else if constexpr (std::same_as<T, Object>) {
    return "Any";
  } else if constexpr (std::same_as<T, bool>) {
    return "bool";
  } else if constexpr (std::integral<T>) {
    return "int";
  } else if constexpr (std::floating_point<T>) {
    return "float";
  } else if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>) {
    return "str";
  } else if constexpr (kIsOptional<T>) {
    return annotation<typename T::value_type>(stubs) + " | None";
  } else if constexpr (std::same_as<T, Namespaces>) {
    return "str | Sequence[str]";
  } else if constexpr (std::same_as<T, ByteString>) {
    return "bytes | Sequence[int]";
  } else if constexpr (std::same_as<T, StringSet>) {
    return "set[str]";
  } else if constexpr (std::same_as<T, LinkWeights<const Links>>) {
    return "dict[str, float]";
  } else if constexpr (std::same_as<T, LinkTypes<const Links>>) {
    return "dict[str, str]";
  } else if constexpr (kIsVector<T>) {
    return "list[" + annotation<typename T::value_type>(stubs) + "]";
  } else if constexpr (Mapping<T>) {
    return "dict[" + annotation<typename T::key_type>(stubs) + ", " + annotation<typename T::mapped_type>(stubs) + "]";
  } else if constexpr (requires { std::variant_size<T>::value; }) {
    return Alternatives<T>::join(stubs, " | ");
  } else if constexpr (requires { std::tuple_size<T>::value; }) {
    return "tuple[" + Alternatives<T>::join(stubs, ", ") + "]";
  } else if constexpr (NamedEnum<T>) {
    return "str";
  } else if constexpr (DictStruct<T>) {
    return stubs.dict(T::kInfo.name, [](Stubs& inner) {
      return StubClass{.name = T::kInfo.name, .kind = StubKind::Dict, .attributes = attributes_of<T>(inner)};
    });
  } else if constexpr (DataClass<T>) {
    stubs.refer_to(info_of<T>().name, &describe_class<T>);
    return info_of<T>().name;
  } else {
    static_assert(!sizeof(T), "this type has no Python annotation");
  }
}

// How the type stub shows a data class: what binding/data_class.h builds, described instead of built.

// What Level and Record have beyond their fields, beside add_special_members.
template <class T>
void describe_special_members(StubClass& /*described*/, Stubs& /*stubs*/) {}
template <>
void describe_special_members<Level>(StubClass& described, Stubs& stubs);

template <DataClass T>
StubClass describe_class(Stubs& stubs) {
  StubClass described{.name = info_of<T>().name, .doc = info_of<T>().doc};
  if constexpr (EnumClass<T>) {
    described.kind = StubKind::Enumeration;
    for (const std::string_view name : kEnumInfo<T>.names) described.constants.emplace_back(name);
  } else {
    described.attributes = attributes_of<T>(stubs);
    if constexpr (T::kInfo.form == PythonForm::SettingsClass) described.constructor.emplace();
    if constexpr (T::kInfo.form == PythonForm::RuleClass) {
      auto& parameters = described.constructor.emplace();
      for (const StubAttribute& attribute : described.attributes) {
        parameters.push_back({attribute.name, attribute.annotation, ""});
      }
    }
  }
  describe_special_members<T>(described, stubs);
  return described;
}

}  // namespace vesk::binding
