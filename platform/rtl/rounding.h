// Conversions to a 32-bit integer; a value outside that range is the invalid-operation fault.
#pragma once

#include <cfloat>
#include <cstdint>

namespace rtl {

namespace detail {
std::int32_t RoundExtended(long double x);
std::int32_t TruncExtended(long double x);

// 1.5 times the power of two whose long doubles are all whole: added and taken away again, it
// rounds any number of magnitude below a quarter of it to a whole one, in the current mode.
constexpr long double RoundingShift() {
  long double s = 1.5L;
  for (int k = 1; k < LDBL_MANT_DIG; ++k) s *= 2;
  return s;
}
inline constexpr long double kRoundingShift = RoundingShift();
}  // namespace detail

// Nearest integer, halves to the even neighbour. In range, the sum with the shift rounds as
// the library's rintl does in the program's one rounding mode, to nearest even, without its
// call and the x87's slow rounding instruction.
inline std::int32_t Round(long double x) {
  if (x > -2147483648.5L && x < 2147483647.5L) [[likely]] {
    const long double whole = (x + detail::kRoundingShift) - detail::kRoundingShift;
    return static_cast<std::int32_t>(static_cast<double>(whole));
  }
  return detail::RoundExtended(x);
}

// Toward zero. A double in range takes the processor's own truncating conversion: the same
// whole number as the extended steps, without their call and the x87's slow rounding.
inline std::int32_t Trunc(long double x) {
  const double d = static_cast<double>(x);
  if (d == x && d > -2147483649.0 && d < 2147483648.0) [[likely]]
    return static_cast<std::int32_t>(d);
  return detail::TruncExtended(x);
}

}  // namespace rtl
