#pragma once

#include "binding/annotation.h"
#include "binding/data_class.h"
#include "binding/stubs.h"

// How the type stub shows a data class: what binding/data_class.h builds, described instead of built.
namespace vesk::binding {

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
