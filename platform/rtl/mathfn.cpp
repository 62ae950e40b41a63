#include "platform/rtl/mathfn.h"

#include <cmath>

namespace rtl {

namespace {
constexpr long double kTwoTo63 = 9223372036854775808.0L;
}

long double Sin(long double x) {
  return std::fabs(x) >= kTwoTo63 ? 0.0L : std::sin(x);
}

long double Cos(long double x) {
  return std::fabs(x) >= kTwoTo63 ? 0.0L : std::cos(x);
}

}  // namespace rtl
