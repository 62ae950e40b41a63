#include "platform/rtl/mathfn.h"

#include <cmath>
#include <cstdint>

namespace rtl {

namespace {

constexpr long double kTwoTo63 = 9223372036854775808.0L;
constexpr long double kPiOver4 = 0x1.921fb54442d18469p-1L;
constexpr long double kTwoOverPi = 0x1.45f306dc9c882a54p-1L;
// pi/2 in three parts: the first two of 40 bits, so that k times them is exact for |k| < 2^20,
// and the third the rest to 64 bits; what is left lies below 1e-44.
constexpr long double kHalfPi1 = 0x1.921fb54442p+0L;
constexpr long double kHalfPi2 = 0x1.a308d3131ap-41L;
constexpr long double kHalfPi3 = -0x1.d747f23e32ed6fdcp-83L;
// Beyond this the library's own reduction takes over (|k| would pass 2^20).
constexpr long double kReduceLimit = 1048576.0L;

// x = k pi/2 + r with |r| about pi/4 at most; returns k modulo 4.
int Reduce(long double x, long double& r) {
  const long double k = std::nearbyint(x * kTwoOverPi);
  r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  return static_cast<int>(static_cast<std::int64_t>(k) & 3);
}

// The sine of x + quarter * pi/2. The library reduces every argument beyond pi/4 with a slow
// multi-precision step; moderate arguments are reduced here instead, leaving the library only
// |r| <= pi/4.
long double SineOfQuarter(long double x, int quarter) {
  const long double ax = std::fabs(x);
  if (ax >= kTwoTo63) return 0.0L;
  if (ax <= kPiOver4 || ax >= kReduceLimit) return quarter == 0 ? std::sin(x) : std::cos(x);
  long double r;
  switch ((Reduce(x, r) + quarter) & 3) {
    case 0:
      return std::sin(r);
    case 1:
      return std::cos(r);
    case 2:
      return -std::sin(r);
    default:
      return -std::cos(r);
  }
}

}  // namespace

long double Sin(long double x) {
  return SineOfQuarter(x, 0);
}

long double Cos(long double x) {
  return SineOfQuarter(x, 1);
}

}  // namespace rtl
