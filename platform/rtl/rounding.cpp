#include "platform/rtl/rounding.h"

#include <cmath>

#include "platform/rtl/fpfault.h"

namespace rtl {

namespace {

std::int32_t ToInt32(long double whole) {
  if (!(whole >= -2147483648.0L && whole <= 2147483647.0L)) throw EInvalidOp();
  return static_cast<std::int32_t>(whole);
}

}  // namespace

std::int32_t Round(long double x) {
  // rintl rounds in the current mode, which the program never changes from to-nearest-even.
  return ToInt32(std::rintl(x));
}

std::int32_t Trunc(long double x) {
  return ToInt32(std::truncl(x));
}

}  // namespace rtl
