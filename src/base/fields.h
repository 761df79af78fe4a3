#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "base/text.h"

// A struct describes itself once, and that drives its JSON writer, its JSON reader and its Python form:
//
//   struct DecayReport {
//     uint64_t decayed = 0;
//
//     static constexpr TypeInfo kInfo = result_class("DecayReport", "Decay phase report.");
//     static constexpr auto fields() { return std::tuple{field("decayed", &DecayReport::decayed)}; }
//   };
namespace vesk {

enum class PythonForm {
  Plain,          // A struct is a dict; an enumeration is its variant's name.
  ResultClass,    // An object with read-only attributes and no constructor.
  SettingsClass,  // An object with settable attributes, constructed without arguments.
  RuleClass,      // The same, constructed from its fields.
};

struct TypeInfo {
  const char* name;
  const char* doc;
  PythonForm form;
};

constexpr TypeInfo plain_type(const char* name) { return {name, "", PythonForm::Plain}; }
constexpr TypeInfo result_class(const char* name, const char* doc = "") { return {name, doc, PythonForm::ResultClass}; }
constexpr TypeInfo settings_class(const char* name, const char* doc) { return {name, doc, PythonForm::SettingsClass}; }
constexpr TypeInfo rule_class(const char* name, const char* doc) { return {name, doc, PythonForm::RuleClass}; }

enum class FieldUse { Everywhere, JsonOnly, PythonOnly };

// `access` is a pointer to a member, or a function of the struct for a value that is computed.
template <class Access, FieldUse Use>
struct Field {
  static constexpr FieldUse kUse = Use;

  const char* name;
  Access access;
  const char* doc = nullptr;
  bool may_be_absent = false;
  bool omit_none = false;

  // When the JSON text lacks the key, the member keeps its default. A std::optional member may always be absent.
  constexpr Field defaulted() const { return {name, access, doc, true, omit_none}; }
  // An empty std::optional leaves its key out of the JSON object and the dict, instead of giving null and None.
  constexpr Field omitted_if_none() const { return {name, access, doc, may_be_absent, true}; }
  constexpr Field documented(const char* text) const { return {name, access, text, may_be_absent, omit_none}; }
};

template <class Access>
constexpr Field<Access, FieldUse::Everywhere> field(const char* name, Access access) {
  return {name, access};
}

template <class Access>
constexpr Field<Access, FieldUse::JsonOnly> json_field(const char* name, Access access) {
  return {name, access};
}

template <class Access>
constexpr Field<Access, FieldUse::PythonOnly> python_field(const char* name, Access access) {
  return {name, access};
}

template <class T>
concept Described = requires {
  T::kInfo;
};

template <FieldUse Excluded, class... Fields>
constexpr auto fields_except(const std::tuple<Fields...>& fields) {
  const auto keep = []<class F>(const F& candidate) {
    if constexpr (F::kUse == Excluded) {
      return std::tuple{};
    } else {
      return std::tuple{candidate};
    }
  };
  return std::apply([&](const auto&... each) { return std::tuple_cat(keep(each)...); }, fields);
}

template <Described T>
inline constexpr auto kJsonFields = fields_except<FieldUse::PythonOnly>(T::fields());
template <Described T>
inline constexpr auto kPythonFields = fields_except<FieldUse::JsonOnly>(T::fields());

template <class Fields, class Visit>
constexpr void for_each_field(const Fields& fields, Visit&& visit) {
  std::apply([&](const auto&... each) { (visit(each), ...); }, fields);
}

template <class T>
concept Text = std::convertible_to<const T&, std::string_view>;
template <class T>
concept Mapping = std::ranges::range<T> && requires {
  typename T::mapped_type;
};
template <class T>
concept Listing = std::ranges::range<T> && !Mapping<T> && !Text<T>;

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// Whether a field with this value leaves its key out.
template <class F, class Value>
constexpr bool is_omitted(const F& described, const Value& value) {
  if constexpr (kIsOptional<Value>) return described.omit_none && !value;
  return false;
}

// An enumeration with consecutive values describes itself by a function beside it:
//
//   constexpr auto describe(SeedMode) { return enumeration(plain_type("SeedMode"), {"Standard", "Warmup"}); }
template <size_t Count>
struct EnumInfo {
  TypeInfo type;
  std::array<std::string_view, Count> names;
  size_t first_value;
};

template <size_t Count>
constexpr EnumInfo<Count> enumeration(TypeInfo type, const std::string_view (&names)[Count], size_t first_value = 0) {
  return {type, std::to_array(names), first_value};
}

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E value) {
  describe(value);
};

template <DescribedEnum E>
inline constexpr auto kEnumInfo = describe(E{});

template <DescribedEnum E>
constexpr std::string_view variant_name(E value) {
  return kEnumInfo<E>.names[static_cast<size_t>(value) - kEnumInfo<E>.first_value];
}

// The variant's name in lower case, with nothing put between its words: "VerifyFirst" is "verifyfirst".
template <DescribedEnum E>
std::string lower_variant_name(E value) {
  return ascii_lower(variant_name(value));
}

}  // namespace vesk
