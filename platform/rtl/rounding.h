// Conversions to a 32-bit integer; a value outside that range is the invalid-operation fault.
#pragma once

#include <cstdint>

namespace rtl {

// Nearest integer, halves to the even neighbour.
std::int32_t Round(long double x);

namespace detail {
std::int32_t TruncExtended(long double x);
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
