#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/fields.h"
#include "base/json_reader.h"
#include "base/json_writer.h"

// JSON for described structs and enumerations, numbers, texts, optionals, lists, sets and maps. Any other type takes
// part through overloads of write_json and read_json beside it.
namespace vesk {

// Writing

template <class Number>
requires std::is_arithmetic_v<Number>
void write_json(JsonWriter& writer, Number value) {
  if constexpr (std::same_as<Number, bool>) {
    writer.boolean(value);
  } else if constexpr (std::floating_point<Number>) {
    writer.number(value);
  } else {
    writer.number(std::conditional_t<std::is_signed_v<Number>, int64_t, uint64_t>{value});
  }
}

inline void write_json(JsonWriter& writer, std::string_view text) { writer.string(text); }

template <DescribedEnum E>
void write_json(JsonWriter& writer, E value) {
  writer.string(variant_name(value));
}

// A number that is not finite has no JSON form. Where null may stand for the number, it takes its place; a required
// number is written as 0.0 instead.
template <class T>
void write_json(JsonWriter& writer, const std::optional<T>& value) {
  bool has_form = value.has_value();
  if constexpr (std::floating_point<T>) has_form = has_form && std::isfinite(*value);
  if (has_form) {
    write_json(writer, *value);
  } else {
    writer.null();
  }
}

template <Listing List>
void write_json(JsonWriter& writer, const List& list) {
  writer.begin_array();
  for (const auto& item : list) write_json(writer, item);
  writer.end_array();
}

template <Mapping Map>
void write_json(JsonWriter& writer, const Map& map) {
  writer.begin_object();
  for (const auto& [key, value] : map) {
    if constexpr (std::integral<typename Map::key_type>) {
      writer.key(std::to_string(key));
    } else {
      writer.key(key);
    }
    write_json(writer, value);
  }
  writer.end_object();
}

template <Described T>
void write_json(JsonWriter& writer, const T& object) {
  writer.begin_object();
  for_each_field(kJsonFields<T>, [&](const auto& member) {
    const auto& value = std::invoke(member.access, object);
    if (is_omitted(member, value)) return;
    writer.key(member.name);
    write_json(writer, value);
  });
  writer.end_object();
}

template <class T>
std::string to_json(const T& value, JsonStyle style = {}) {
  std::string text;
  JsonWriter writer(text, style);
  write_json(writer, value);
  return text;
}

// Reading

inline void read_json(JsonReader& reader, bool& value) { value = reader.boolean(); }
inline void read_json(JsonReader& reader, float& value) { value = reader.float32(); }
inline void read_json(JsonReader& reader, double& value) { value = reader.float64(); }
inline void read_json(JsonReader& reader, std::string& value) { value = reader.string(); }

template <std::integral Integer>
requires(sizeof(Integer) >= 4) void read_json(JsonReader& reader, Integer& value) {
  using Limits = std::numeric_limits<Integer>;
  constexpr bool kWide = sizeof(Integer) == 8;
  if constexpr (std::is_signed_v<Integer>) {
    value = static_cast<Integer>(reader.signed_integer(Limits::min(), Limits::max(), kWide ? "i64" : "i32"));
  } else {
    value = static_cast<Integer>(reader.unsigned_integer(Limits::max(), kWide ? "u64" : "u32"));
  }
}

template <DescribedEnum E>
void read_json(JsonReader& reader, E& value) {
  const auto& info = kEnumInfo<E>;
  value = static_cast<E>(info.first_value + reader.variant(info.names, info.type.name));
}

template <class T>
void read_json(JsonReader& reader, std::optional<T>& value) {
  value.reset();
  if (!reader.take_null()) read_json(reader, value.emplace());
}

template <Listing List>
void read_json(JsonReader& reader, List& list) {
  list.clear();
  reader.begin_array();
  while (reader.next_element()) {
    typename List::value_type item{};
    read_json(reader, item);
    list.insert(list.end(), std::move(item));
  }
}

// A repeated key replaces its earlier value.
template <Mapping Map>
void read_json(JsonReader& reader, Map& map) {
  using Key = typename Map::key_type;
  map.clear();
  reader.begin_object();
  while (const auto name = reader.next_key()) {
    Key key{};
    if constexpr (std::integral<Key>) {
      const auto number = parse_number<Key>(*name);
      if (!number) reader.fail("invalid number");
      key = *number;
    } else {
      key = *name;
    }
    typename Map::mapped_type value{};
    read_json(reader, value);
    map.insert_or_assign(std::move(key), std::move(value));
  }
}

// What the reader of structs needs to know about one field.
struct JsonFieldReader {
  std::string_view name;
  bool required_as_key;
  bool required_as_element;
  void (*read)(JsonReader& reader, void* object);
};

// Reads a struct given as an object, or as an array of its values in field order. Unknown keys are skipped; a
// repeated key and an absent required one are refused.
void read_json_fields(JsonReader& reader, std::string_view type_name, std::span<const JsonFieldReader> fields,
                      void* object);

template <Described T, size_t Index>
constexpr JsonFieldReader json_field_reader() {
  constexpr auto& kField = std::get<Index>(kJsonFields<T>);
  using Value = std::remove_cvref_t<decltype(std::invoke(kField.access, std::declval<T&>()))>;
  return {kField.name, !kField.may_be_absent && !kIsOptional<Value>, !kField.may_be_absent,
          [](JsonReader& reader, void* object) {
            auto&& value = std::invoke(std::get<Index>(kJsonFields<T>).access, *static_cast<T*>(object));
            read_json(reader, value);
          }};
}

// A struct that has a member function after_json_read() is given the last word.
template <Described T>
void read_json(JsonReader& reader, T& object) {
  constexpr size_t kCount = std::tuple_size_v<decltype(kJsonFields<T>)>;
  static_assert(kCount <= 64, "read_json_fields tracks the fields in one word");
  static constexpr auto kReaders = []<size_t... Index>(std::index_sequence<Index...>) {
    return std::array{json_field_reader<T, Index>()...};
  }
  (std::make_index_sequence<kCount>{});
  read_json_fields(reader, T::kInfo.name, kReaders, &object);
  if constexpr (requires { object.after_json_read(); }) object.after_json_read();
}

// Reads a text that holds exactly one value.
template <class T>
T from_json(std::string_view text) {
  JsonReader reader(text);
  T value{};
  read_json(reader, value);
  reader.finish();
  return value;
}

// The same, for a caller that has no use for the reason of a failure.
template <class T>
std::optional<T> try_from_json(std::string_view text) {
  std::optional<T> value;
  ignore_error("the empty result tells the caller", [&] { value = from_json<T>(text); });
  return value;
}

}  // namespace vesk
