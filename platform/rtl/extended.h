// The exponential, the logarithm and the arc tangent as the evaluator stores them: the C
// library's extended result, rounded to a double. The library's extended routines are slow, so
// each is first approximated here in extended precision, within a few 64-bit units of the exact
// value. Where that approximation lies well away from every point halfway between two doubles,
// the exact value and the library's (within its own unit or two) round to the same double as
// the approximation; only where it lies close to one is the library asked, as always before.
// So the doubles are the library's, bit for bit, for every argument.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/rtl/fpfault.h"

namespace rtl {

namespace detail {

struct TExtendedValue {
  long double high;  // rounded to 64 bits
  double low;        // what is left, as a double
};
// 2^(j/256) for j = 0 to 255.
extern const std::array<TExtendedValue, 256> kTwoToSteps;
// atan(j/256) and pi/2 - atan(j/256) for j = 0 to 256.
extern const std::array<TExtendedValue, 257> kArcTanSteps;
extern const std::array<TExtendedValue, 257> kArcTanRests;
// For m near 1 + k/256, k = -64 to 128: c, 1/(1 + k/256) to 11 bits, so that m c is exact in
// 64 bits, and -ln c.
struct TLogStep {
  double c;
  TExtendedValue minusLog;
};
extern const std::array<TLogStep, 193> kLogSteps;

// The double that every number within |a| 2^-60 of `a` (8 to 16 units of its last place)
// rounds to, when there is one: then the exact value, which lies closer, and the library's, within
// a unit or two of it, round to it as well. Rounding is monotonic, so the two ends say it.
[[gnu::always_inline]] inline bool Settled(long double a, double& result) {
  // Each end one product away from `a`, the two side by side.
  const double below = static_cast<double>(a * (1 - 0x1p-60L));
  const double above = static_cast<double>(a * (1 + 0x1p-60L));
  if (below != above) [[unlikely]]
    return false;
  result = below;
  return true;
}

// The nearest whole number of a double well below 2^51, without a call: adding 1.5 * 2^52
// drops the fraction.
[[gnu::always_inline]] inline double Nearest(double x) {
  return (x + 0x1.8p52) - 0x1.8p52;
}

// The library's routines, rounded as stored, with their faults.
double ExpByLibrary(double x);
double LogByLibrary(double x);
double ArcTanByLibrary(long double x);

// ln2/256 in two parts: the first of 40 bits, so that n times it is exact for |n| < 2^24 and
// x less it too; what the second leaves is below 2^-115.
constexpr long double kLogStep1 = 0x1.62e42fefa2p-9;
constexpr long double kLogStep2 = 0xcf79abc9e3b39804p-112L;
constexpr double kStepsPerLog2 = 369.3299304675746;  // 256/ln2; any nearby n will do
// ln2 as a double, so that e times it is exact in 64 bits for |e| < 2^11, and the rest.
constexpr long double kLn2High = 0x1.62e42fefa39efp-1;
constexpr long double kLn2Low = 0xd5e4f1d9cc01f97bp-119L;

// The approximations, false where they do not apply: then the library is asked.

// exp x, where the result is a normal double.
[[gnu::always_inline]] inline bool ExpNear(double x, long double& a) {
  if (!(std::fabs(x) <= 708)) [[unlikely]]
    return false;
  // x = n ln2/256 + r with |r| <= ln2/512 (and a little), n = 256 k + j, and
  //   exp(x) = 2^k 2^(j/256) (1 + (exp(r) - 1)),
  // a short series for exp(r) - 1: the first term left out is below 2^-79.
  const double nd = Nearest(x * kStepsPerLog2);
  const auto n = static_cast<std::int64_t>(nd);
  const long double r = (x - nd * kLogStep1) - nd * kLogStep2;
  const long double z = r * r;
  const long double expRm1 =
      r + z * ((0.5 + r * (1.0 / 6)) + z * ((1.0 / 24 + r * (1.0 / 120)) + z * (1.0 / 720)));
  const TExtendedValue& step = kTwoToSteps[n & 255];
  // 2^k as a double: exact, and a double loads faster than a long double.
  const std::uint64_t bits = static_cast<std::uint64_t>((n >> 8) + 1023) << 52;
  double scale;
  std::memcpy(&scale, &bits, sizeof scale);
  // Rounded twice by half a unit at most; the series' own roundings weigh far less.
  a = (step.high + (step.low + step.high * expRm1)) * scale;
  return true;
}

// ln x, for a normal double above 0.
[[gnu::always_inline]] inline bool LogNear(double x, long double& a) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  if (bits - 0x0010000000000000u >= 0x7fe0000000000000u) [[unlikely]]
    return false;
  // x = 2^e m with m in [0.75, 1.5); m c = 1 + u exactly with |u| < 2^-8.4, and
  //   ln x = e ln2 - ln c + ln(1 + u),
  // a short series for ln(1 + u): the first term left out is below 2^-70 of it. The table's
  // c is 1 where m lies nearest 1, so no term cancels another there.
  const auto e = static_cast<std::int64_t>(bits - 0x3fe8000000000000u) >> 52;
  const std::uint64_t mBits = bits - (static_cast<std::uint64_t>(e) << 52);
  double m;
  std::memcpy(&m, &mBits, sizeof m);
  const TLogStep& step = kLogSteps[static_cast<int>(Nearest((m - 1) * 256)) + 64];
  const long double u = static_cast<long double>(m) * step.c - 1;
  const long double z = u * u;
  const long double z2 = z * z;
  const long double log1pU = u + z * ((-0.5 + u * (1.0 / 3)) + z * (-0.25 + u * 0.2) +
                                      z2 * ((-1.0 / 6 + u * (1.0 / 7)) + z * -0.125));
  const long double ed = static_cast<long double>(e);
  a = (ed * kLn2High + step.minusLog.high) + ((ed * kLn2Low + step.minusLog.low) + log1pU);
  return true;
}

// atan x, for 0 < |x| < 2^64 (the library keeps the signs of zeros). x is a long double: the
// arc sine and cosine take it of one.
[[gnu::always_inline]] inline bool ArcTanNear(long double x, long double& a) {
  const long double ax = std::fabs(x);
  if (!(ax > 0 && ax < 0x1p64L)) [[unlikely]]
    return false;
  // With c = j/256 near ax (or near 1/ax beyond 1), |t| <= 2^-9 (and a little), and
  //   atan ax = atan c + atan t,         t = (ax - c)/(1 + ax c),
  //   atan ax = pi/2 - atan c - atan t,  t = (1 - c ax)/(ax + c),
  // a short series for atan t: the first term left out is below 2^-75 of it. The differences
  // are exact for a double ax; for a long double one, their rounding weighs less than a unit.
  long double t;
  const TExtendedValue* step;
  const bool beyond = ax > 1;
  if (!beyond) {
    const double jd = Nearest(static_cast<double>(ax) * 256);
    const long double c = jd * (1.0 / 256);
    t = (ax - c) / (1 + ax * c);
    step = &kArcTanSteps[static_cast<int>(jd)];
  } else {
    const double jd = Nearest(256 / static_cast<double>(ax));
    const long double c = jd * (1.0 / 256);
    t = (1 - c * ax) / (ax + c);
    step = &kArcTanRests[static_cast<int>(jd)];
  }
  const long double z = t * t;
  const long double atanT = t + (t * z) * ((-1.0 / 3 + z * 0.2) + (z * z) * (-1.0 / 7));
  a = step->high + (step->low + (beyond ? -atanT : atanT));
  if (x < 0) a = -a;
  return true;
}

}  // namespace detail

// std::exp, std::log and std::atan in extended precision, stored as doubles.
[[gnu::always_inline]] inline double ExpToDouble(double x) {
  long double a;
  double result;
  if (detail::ExpNear(x, a) && detail::Settled(a, result)) [[likely]]
    return result;
  return detail::ExpByLibrary(x);
}

[[gnu::always_inline]] inline double LogToDouble(double x) {
  long double a;
  double result;
  if (detail::LogNear(x, a) && detail::Settled(a, result)) [[likely]]
    return result;
  return detail::LogByLibrary(x);
}

[[gnu::always_inline]] inline double ArcTanToDouble(long double x) {
  long double a;
  double result;
  if (detail::ArcTanNear(x, a) && detail::Settled(a, result)) [[likely]]
    return result;
  return detail::ArcTanByLibrary(x);
}

}  // namespace rtl
