#include "base/number.h"

#include "base/error.h"

namespace vesk {
namespace {

// The powers of ten of the leading digit for which a number is written without an exponent.
struct PlainRange {
  int lowest;
  int highest;
};
constexpr PlainRange kPlainFloat{-6, 12};
constexpr PlainRange kPlainDouble{-5, 15};

// Writes d.ddd × 10^exponent in plain notation, given the first digit and those after the point.
void append_plain(std::string& out, char lead, std::string_view fraction, int exponent) {
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += lead;
    out += fraction;
    return;
  }
  const auto shift = static_cast<size_t>(exponent);
  out += lead;
  out += fraction.substr(0, shift);
  out.append(saturating_sub(shift, fraction.size()), '0');
  out += '.';
  out += fraction.size() > shift ? fraction.substr(shift) : "0";
}

template <class Float>
void append_float(std::string& out, Float value, PlainRange plain, ExponentSign sign) {
  if (std::signbit(value)) out += '-';
  char buffer[32];
  const char* end = std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr;
  const std::string_view scientific(buffer, static_cast<size_t>(end - buffer));
  const std::string_view mantissa = scientific.substr(0, scientific.rfind('e'));
  const int exponent = parse_number<int>(scientific.substr(mantissa.size() + 1)).value_or(0);

  if (exponent >= plain.lowest && exponent <= plain.highest) {
    append_plain(out, mantissa[0], mantissa.substr(std::min<size_t>(2, mantissa.size())), exponent);
    return;
  }
  out += mantissa;
  out += exponent > 0 && sign == ExponentSign::Always ? "e+" : "e";
  out += std::to_string(exponent);
}

}  // namespace

float checked_unit(float value, std::string_view name) {
  if (std::isnan(value)) fail("{} must not be NaN", name);
  return clamp_unit(value);
}

void append_shortest(std::string& out, float value, ExponentSign sign) { append_float(out, value, kPlainFloat, sign); }

void append_shortest(std::string& out, double value, ExponentSign sign) {
  append_float(out, value, kPlainDouble, sign);
}

}  // namespace vesk
