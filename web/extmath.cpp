// Extended-precision elementary functions for the WebAssembly build.
//
// On the desktop `long double` is the x87's 64-bit-mantissa type and the C library's functions
// are accurate to it. On WebAssembly `long double` is IEEE quad (113 bits, exact basic operations
// in software), but the C library there computes expl, logl, sinl... in double precision only.
// Linked into the page's build, these definitions take the C library's place: accurate to well
// beyond 64 bits, so that every result the evaluator rounds to a double is the one the desktop
// stores, bar a last-bit tie now and then.
#include <cfloat>
#include <cmath>
#include <limits>

static_assert(LDBL_MANT_DIG >= 106, "only for a long double wider than the x87's");

namespace {

using L = long double;

constexpr L kLn2Hi = 0x162e42fefa39ef35793c767000000p-113L;  // 90 bits: k * kLn2Hi is exact
constexpr L kLn2Lo = 0x1803f2f6af40f343267298b62d8a1p-204L;
constexpr L kLn10 = 0x126bb1bbb5551582dd4adac5705a6p-111L;
constexpr L kHalfPi = 0x1921fb54442d18469898cc51701b8p-112L;
constexpr L kQuarterPi = 0x1921fb54442d18469898cc51701b8p-113L;
constexpr L kTwoOverPi = 0x145f306dc9c882a53f84eafa3ea6ap-113L;
// pi/2 in pieces of 30 bits, so that k times a piece is exact for k below 2^83.
constexpr L kHalfPiParts[] = {
    0x1921fb54000000000000000000000p-112L, 0x110b4611800000000000000000000p-142L,
    0x1313198a000000000000000000000p-173L, 0x1701b839800000000000000000000p-204L,
    0x1129024e000000000000000000000p-235L, 0x1114cf98800000000000000000000p-268L,
    0x1a0105df531d89cd9128a5043cc72p-298L};

constexpr L kInf = std::numeric_limits<L>::infinity();
constexpr L kNaN = std::numeric_limits<L>::quiet_NaN();

L Sqrt(L x) {
  if (!(x > 0) || x == kInf) return x == 0 || x == kInf ? x : kNaN;
  int e = 0;
  const L m = frexpl(x, &e);  // the double estimate needs an argument in its range
  L y = std::sqrt(static_cast<double>(m));
  y = 0.5L * (y + m / y);
  y = 0.5L * (y + m / y);
  // The last step as a correction: y + (m - y^2) / 2y rounds once.
  y = y + (m - y * y) / (2 * y);
  if (e % 2 != 0) {
    y *= 0x16a09e667f3bcc908b2fb1366ea95p-112L;  // sqrt 2
    --e;
    y = y + (x * ldexpl(1.0L, -e) - y * y) / (2 * y);
  }
  return ldexpl(y, e / 2);
}

L Exp(L x) {
  if (std::isnan(x)) return x;
  if (x > 11357.3L) return kInf;
  if (x < -11433.0L) return 0;
  const L k = rintl(x / kLn2Hi);
  const L r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln2/2
  // e^r = (e^(r/256))^256, from e^u - 1 so that the squarings keep the small part.
  const L u = ldexpl(r, -8);
  L term = u, sum = u;
  for (int n = 2; n <= 12; ++n) {
    term *= u / n;
    sum += term;
  }
  for (int i = 0; i < 8; ++i) sum = sum * (2 + sum);
  return ldexpl(1 + sum, static_cast<int>(k));
}

L Log(L x) {
  if (std::isnan(x) || x < 0) return kNaN;
  if (x == 0) return -kInf;
  if (x == kInf) return x;
  int e = 0;
  L m = frexpl(x, &e);
  if (m < 0x16a09e667f3bcc908b2fb1366ea95p-113L) {  // sqrt(1/2)
    m *= 2;
    --e;
  }
  const L s = (m - 1) / (m + 1), z = s * s;
  L power = z, series = 0;
  for (int n = 1; n <= 24; ++n) {
    series += power / (2 * n + 1);
    power *= z;
  }
  const L logM = 2 * s + 2 * s * series;
  return e * kLn2Hi + (e * kLn2Lo + logM);
}

L ArcTan(L x) {
  if (std::isnan(x)) return x;
  const bool negative = x < 0;
  L a = std::fabs(x);
  L offset = 0, sign = 1;
  if (a > 1) {
    offset = kHalfPi;
    sign = -1;
    a = 1 / a;
  }
  // Two halvings of the angle bring it below pi/16.
  for (int i = 0; i < 2; ++i) a = a / (1 + Sqrt(1 + a * a));
  const L z = a * a;
  L power = a * z, sum = a;
  for (int n = 1; n <= 24; ++n) {
    sum += (n % 2 ? -power : power) / (2 * n + 1);
    power *= z;
  }
  const L result = offset + sign * 4 * sum;
  return negative ? -result : result;
}

// sin (cosine == false) or cos of r, |r| <= pi/4.
L SinCosSeries(L r, bool cosine) {
  const L z = r * r;
  L term = cosine ? 1 : r, sum = term;
  for (int n = cosine ? 1 : 2; n <= 34; n += 2) {
    term *= -z / (n * (n + 1));
    sum += term;
  }
  return sum;
}

// x = k pi/2 + r, |r| <= pi/4; k's last two bits in `quadrant`.
L Reduce(L x, int& quadrant) {
  const L k = rintl(x * kTwoOverPi);
  L r = x;
  for (const L part : kHalfPiParts) r -= k * part;
  quadrant = static_cast<int>(fmodl(k, 4.0L));
  if (quadrant < 0) quadrant += 4;
  return r;
}

L SinOrCos(L x, bool cosine) {
  if (std::isnan(x) || std::isinf(x)) return kNaN;
  if (std::fabs(x) <= kQuarterPi) return SinCosSeries(x, cosine);
  int quadrant = 0;
  const L r = Reduce(x, quadrant);
  if (cosine) quadrant = (quadrant + 1) % 4;
  const L v = SinCosSeries(r, quadrant % 2 == 1);
  return quadrant >= 2 ? -v : v;
}

}  // namespace

extern "C" {

long double sqrtl(long double x) {
  return Sqrt(x);
}
long double expl(long double x) {
  return Exp(x);
}
long double logl(long double x) {
  return Log(x);
}
long double log10l(long double x) {
  return Log(x) / kLn10;
}
long double atanl(long double x) {
  return ArcTan(x);
}
long double sinl(long double x) {
  return SinOrCos(x, false);
}
long double cosl(long double x) {
  return SinOrCos(x, true);
}
long double tanl(long double x) {
  return SinOrCos(x, false) / SinOrCos(x, true);
}
long double asinl(long double x) {
  if (std::isnan(x) || std::fabs(x) > 1) return kNaN;
  if (std::fabs(x) == 1) return x * kHalfPi;
  return ArcTan(x / Sqrt((1 - x) * (1 + x)));
}
long double acosl(long double x) {
  if (std::isnan(x) || std::fabs(x) > 1) return kNaN;
  if (x == -1) return 2 * kHalfPi;
  return 2 * ArcTan(Sqrt((1 - x) / (1 + x)));
}
long double atan2l(long double y, long double x) {
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  if (x == 0 && y == 0) return std::signbit(x) ? std::copysign(2 * kHalfPi, y) : y;
  if (std::fabs(x) >= std::fabs(y) && x > 0) return ArcTan(y / x);
  if (std::fabs(x) >= std::fabs(y)) return ArcTan(y / x) + std::copysign(2 * kHalfPi, y);
  return std::copysign(kHalfPi, y) - ArcTan(x / y);
}
long double hypotl(long double x, long double y) {
  x = std::fabs(x);
  y = std::fabs(y);
  if (std::isinf(x) || std::isinf(y)) return kInf;
  if (x < y) std::swap(x, y);
  if (x == 0) return 0;
  const L q = y / x;
  return x * Sqrt(1 + q * q);
}
long double powl(long double x, long double y) {
  if (y == 0) return 1;
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  const bool whole = y == truncl(y);
  if (whole && std::fabs(y) <= 64) {
    // Small whole powers by squaring, as exact as the products allow.
    long n = static_cast<long>(std::fabs(y));
    L base = x, result = 1;
    while (n > 0) {
      if (n & 1) result *= base;
      base *= base;
      n >>= 1;
    }
    return y < 0 ? 1 / result : result;
  }
  if (x == 0) return y > 0 ? 0 : kInf;
  if (x < 0) {
    if (!whole) return kNaN;
    const L magnitude = Exp(y * Log(-x));
    return fmodl(y, 2.0L) != 0 ? -magnitude : magnitude;
  }
  return Exp(y * Log(x));
}

}  // extern "C"
