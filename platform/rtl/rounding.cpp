#include "platform/rtl/rounding.h"

#include <cmath>

#include "platform/rtl/fpfault.h"

namespace rtl {

namespace {

std::int32_t ToInt32(long double whole) {
  if (!(whole >= -2147483648.0L && whole <= 2147483647.0L)) throw EInvalidOp();
  // Through a double, which holds it exactly: a long double's own conversion switches the x87
  // to truncation and back, which stalls the processor on every call.
  return static_cast<std::int32_t>(static_cast<double>(whole));
}

}  // namespace

std::int32_t detail::RoundExtended(long double x) {
  // rintl rounds in the current mode, which the program never changes from to-nearest-even.
  return ToInt32(std::rintl(x));
}

std::int32_t detail::TruncExtended(long double x) {
  // The nearest whole number, one step back toward zero when it lies beyond x: truncl would
  // switch the x87's rounding mode, as a plain conversion does.
  long double whole = std::rintl(x);
  if (x >= 0 && whole > x) whole -= 1;
  if (x < 0 && whole < x) whole += 1;
  return ToInt32(whole);
}

}  // namespace rtl
