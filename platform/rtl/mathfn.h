// Sine and cosine as the program's run-time library has them: an argument of magnitude 2^63
// or more is beyond the x87's reduction range and yields 0.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace rtl {

long double Sin(long double x);
long double Cos(long double x);

// The sine's own steps, here so that the evaluator's calls inline them.
namespace detail {

struct TTableValue {
  long double high;
  double low;
};
extern const std::array<TTableValue, 512> kSines;

// Up to here the argument is reduced below; beyond, by the library.
constexpr double kReduceLimit = 1048576.0;

// pi/256 in three parts: the first two of 37 bits, so that k times them is exact for
// |k| < 2^27 (arguments below 2^20), and the third the rest to 64 bits; what is left is
// about 1.6e-45.
constexpr double kStep1 = 0xc90fdaa220000000p-70;  // doubles hold these two exactly
constexpr double kStep2 = 0xb4611a6260000000p-109;
constexpr long double kStep3 = 0xcc51701b839a2520p-147L;
constexpr double kStepsPerRadian = 81.48733086305042;  // 256/pi; any nearby k will do

// The sine of x + quarter pi/2, for 0 < |x| < 2^20. The library's sine reduces every argument
// beyond pi/4 with a slow multi-precision step and then takes a long polynomial. Here
// x = k pi/256 + b with |b| <= pi/512, a = k pi/256 comes from the table, and
//   sin(a + b) = sin a + (sin a (cos b - 1) + cos a (sin b - b) + cos a b)
// with short series in b. The correction is small beside sin a, so its rounding hardly shows:
// the result lies within a fraction of a 64-bit unit of the sine. `x` is `xd` or a long
// double near it.
// The reduction and the series in b, shared by the sine and the cosine of one argument.
struct TSineSteps {
  int j;  // k, modulo a turn
  long double b, sinBmB, cosBm1;
};
inline TSineSteps SineSteps(long double x, double xd) {
  // The nearest whole k, without a call: adding 1.5 * 2^52 drops the fraction.
  const double kd = (xd * kStepsPerRadian + 0x1.8p52) - 0x1.8p52;
  const int j = static_cast<int>(static_cast<std::int64_t>(kd)) & 511;
  const long double k = kd;
  const long double b = ((x - k * kStep1) - k * kStep2) - k * kStep3;
  // The series, grouped so that their terms are taken side by side.
  const long double z = b * b;
  const long double z2 = z * z;
  // The coefficients as doubles: their last bits weigh less than 2^-70 of the result, and a
  // double loads faster than a long double.
  const long double sinBmB = (b * z) * ((-1.0 / 6 + z * (1.0 / 120)) + z2 * (-1.0 / 5040));
  const long double cosBm1 = z * -0.5 + z2 * (1.0 / 24 + z * (-1.0 / 720));
  return {j, b, sinBmB, cosBm1};
}

inline long double SineOfSteps(const TSineSteps& s, int quarter) {
  const int j = (s.j + 128 * quarter) & 511;
  const TTableValue& sinA = kSines[j];
  const TTableValue& cosA = kSines[(j + 128) & 511];
  // The terms that are ready first are summed first.
  return sinA.high + ((sinA.low + cosA.high * s.b) + (cosA.high * s.sinBmB + sinA.high * s.cosBm1));
}

inline long double TableSine(long double x, double xd, int quarter) {
  return SineOfSteps(SineSteps(x, xd), quarter);
}

// Zeros (with their signs) and the arguments beyond kReduceLimit, as Sin and Cos take them.
void OtherSineOfQuarter(double x, int quarter, double& result);

inline void SineOfQuarter(double x, int quarter, double& result) {
  const double ax = std::fabs(x);
  if (ax != 0 && ax < kReduceLimit) [[likely]]
    result = static_cast<double>(TableSine(x, x, quarter));
  else
    OtherSineOfQuarter(x, quarter, result);
}

}  // namespace detail

// Sin and Cos of a double argument at once, as each gives it.
inline void SinCos(double x, long double& sine, long double& cosine) {
  const double ax = std::fabs(x);
  if (ax != 0 && ax < detail::kReduceLimit) [[likely]] {
    const detail::TSineSteps steps = detail::SineSteps(x, x);
    sine = detail::SineOfSteps(steps, 0);
    cosine = detail::SineOfSteps(steps, 1);
  } else {
    sine = Sin(x);
    cosine = Cos(x);
  }
}

// Sin and Cos of a double, rounded to the double `result`: what the evaluator stores. Written
// to its place rather than returned, as an x87 result has to pass through memory anyway.
inline void SinToDouble(double x, double& result) {
  detail::SineOfQuarter(x, 0, result);
}

inline void CosToDouble(double x, double& result) {
  detail::SineOfQuarter(x, 1, result);
}

}  // namespace rtl
