#include "platform/rtl/numconv.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/rtl/fpfault.h"
#include "platform/rtl/portablechars.h"

namespace rtl {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Correctly rounded value of a syntactically valid decimal text without a leading "+".
double Parse(const std::string& text) {
#if !defined(__cpp_lib_to_chars)
  bool overflow = false;
  const double read = portable::ReadDecimal(text, overflow);
  if (overflow) throw EOverflow();
  return read;
#else
  double value = 0.0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc()) return value;
  // Out of range: tell overflow from underflow, which quietly gives 0 or a denormal.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  const double strtodValue = strtod_l(text.c_str(), nullptr, cLocale);
  if (std::isinf(strtodValue)) throw EOverflow();
  return strtodValue;
#endif
}

}  // namespace

double TextToReal(std::string_view text, int& errorPos) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The mantissa's digits, without the point, are all that a broken text yields.
  std::string digits;
  std::string mantissa;
  const size_t mantissaStart = i;
  while (i < n && IsDigit(text[i])) digits += text[i++];
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) digits += text[i++];
  }
  mantissa.assign(text.substr(mantissaStart, i - mantissaStart));
  const bool somethingAfterSign = i > mantissaStart || (i < n);

  auto broken = [&](size_t at) {
    errorPos = static_cast<int>(at) + 1;
    if (digits.empty()) return 0.0;
    return Parse(digits);
  };

  std::string exponent;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
    const size_t expDigitsStart = i;
    while (i < n && IsDigit(text[i])) exponent += text[i++];
    if (i == expDigitsStart) return broken(i);
  }
  if (i < n || !somethingAfterSign) return broken(i);

  errorPos = 0;
  // A lone point, or an exponent with no digits before it, means 0.
  if (digits.empty()) return negative ? -0.0 : 0.0;
  std::string normal = negative ? "-" : "";
  normal += mantissa;
  if (!exponent.empty()) normal += "e" + exponent;
  return Parse(normal);
}

std::optional<std::int32_t> ParseWhole(std::string_view text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') {
    ++first;
    if (first != last && *first == '-') return std::nullopt;  // one sign only
  }
  std::int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

}  // namespace rtl
