#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

template <std::unsigned_integral T>
constexpr T saturating_add(T a, std::type_identity_t<T> b) {
  T sum{};
  return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<T>::max() : sum;
}

template <std::unsigned_integral T>
constexpr T saturating_sub(T a, std::type_identity_t<T> b) {
  return a > b ? a - b : T{0};
}

template <std::unsigned_integral T>
constexpr T saturating_mul(T a, std::type_identity_t<T> b) {
  T product{};
  return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<T>::max() : product;
}

constexpr float clamp_unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

// A caller's strength, salience, weight or score, clamped to [0, 1]. NaN throws, since no file could hold it.
float checked_unit(float value, std::string_view name);

// part / whole in 32 bits, or 0 when the whole is 0. It serves for means as well as for shares.
template <class Part, class Whole>
constexpr float ratio(Part part, Whole whole) {
  return whole == 0 ? 0.0f : static_cast<float>(part) / static_cast<float>(whole);
}

// Whether a positive exponent is written with its sign: 1e+13 or 1e13.
enum class ExponentSign { Always, NegativeOnly };

// Appends the shortest decimal that reads back as the same finite value; an integral value keeps ".0".
void append_shortest(std::string& out, float value, ExponentSign sign);
void append_shortest(std::string& out, double value, ExponentSign sign);

// Reads the whole text as one decimal number with an optional sign. A float may be "inf" or "nan".
template <class Number>
std::optional<Number> parse_number(std::string_view text) {
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (error != std::errc{} || end != last) return std::nullopt;
  return value;
}

}  // namespace vesk
