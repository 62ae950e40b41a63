#include "platform/rtl/mathfn.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace rtl {

namespace {

constexpr long double kTwoTo63 = 9223372036854775808.0L;
// Up to here the argument is reduced below; beyond, by the library.
constexpr long double kReduceLimit = 1048576.0L;

// sin(m pi/128) for m = 0 to 64: the value rounded to 64 bits, and what it leaves as a double,
// taken from a 113-bit sine.
struct TTableValue {
  long double high;
  double low;
};
constexpr TTableValue kQuarterSines[65] = {{0x0p+0L, 0x0p+0},
                                           {0xc.90aafbd1b33efcap-9L, -0x1.d63091a012fcp-72},
                                           {0xc.8fb2f886ec09f37p-8L, 0x1.a85e552cadfp-70},
                                           {0x9.6a9049670cfae66p-7L, -0x1.11517ed6588p-72},
                                           {0xc.8bd35e14da15f0fp-7L, -0x1.c6349bb5a204p-70},
                                           {0xf.ab272b54b9871a2p-7L, 0x1.c11ca6b95b5ep-69},
                                           {0x9.64083747309d113p-6L, 0x1.513423c0fp-79},
                                           {0xa.f10a22459fe32a6p-6L, 0x1.ff779ddac59p-69},
                                           {0xc.7c5c1e34d3055b2p-6L, 0x1.732300393f32p-68},
                                           {0xe.05c1353f27b17e5p-6L, 0x1.d78c35bcd95p-71},
                                           {0xf.8cfcbd90af8d57ap-6L, 0x1.0887712e9dc8p-68},
                                           {0x8.88e93158fb3bb05p-5L, -0x1.9efaa42ab33p-67},
                                           {0x9.4a03176acf82d46p-5L, -0x1.46d16230965p-67},
                                           {0xa.09ae4a0bb300a19p-5L, 0x1.7c4afa25182p-68},
                                           {0xa.c7cd3ad58fee7f1p-5L, -0x1.fb81ab19ec4p-67},
                                           {0xb.8442987d22cf577p-5L, -0x1.8cf043262e4ap-67},
                                           {0xc.3ef1535754b168dp-5L, 0x1.8916152cf7fp-68},
                                           {0xc.f7bca1d476c516ep-5L, -0x1.5fb5bd09154ap-67},
                                           {0xd.ae8804f0ae6015bp-5L, 0x1.b165cba0c17p-68},
                                           {0xe.63374c98e22f0b4p-5L, 0x1.439670dfe3d4p-68},
                                           {0xf.15ae9c037b1d8fp-5L, 0x1.b123a78d082cp-67},
                                           {0xf.c5d26dfc4d5cfdap-5L, 0x1.3e03e4889488p-68},
                                           {0x8.39c3cc917ff6cb5p-4L, -0x1.00a1a3a035ep-66},
                                           {0x8.8f59aa0da591422p-4L, -0x1.1db4d5f2789ep-66},
                                           {0x8.e39d9cd73464365p-4L, -0x1.116cc04d002cp-66},
                                           {0x9.3682a66e896f545p-4L, -0x1.3a1f79bb8638p-66},
                                           {0x9.87fbfe70b81a708p-4L, 0x1.9cec845ac88p-68},
                                           {0x9.d7fd1490285c9e4p-4L, -0x1.da1c6ab69c78p-68},
                                           {0xa.267992848eeb0cp-4L, 0x1.da8b3f71acdp-67},
                                           {0xa.73655df1f2f489ep-4L, 0x1.49f6e7599348p-68},
                                           {0xa.beb49a46764fd15p-4L, 0x1.becda8089c18p-68},
                                           {0xb.085baa8e966f6dbp-4L, -0x1.b352ff2a36b8p-68},
                                           {0xb.504f333f9de6484p-4L, 0x1.65f626cdd52ap-66},
                                           {0xb.96841bf7ffcb21bp-4L, -0x1.8878713751dp-66},
                                           {0xb.daef913557d76f1p-4L, -0x1.4deb37c2b5cap-66},
                                           {0xc.1d8705ffcbb6e91p-4L, -0x1.083e3a8d1d38p-66},
                                           {0xc.5e40358a8ba05a7p-4L, 0x1.0f689766499cp-66},
                                           {0xc.9d1124c931fda7bp-4L, -0x1.f32b6f907a5cp-66},
                                           {0xc.d9f023f9c3a059ep-4L, 0x1.1d798edb8bccp-67},
                                           {0xd.14d3d02313c0eedp-4L, 0x1.d13fa883a2bp-66},
                                           {0xd.4db3148750d181ap-4L, -0x1.39e2e924a7p-69},
                                           {0xd.84852c0a80ffcdbp-4L, 0x1.25cff00331acp-67},
                                           {0xd.b941a28cb71ec87p-4L, 0x1.60cdb1929ed4p-67},
                                           {0xd.ebe05637ca94cfbp-4L, 0x1.2c66a9c7fb1p-66},
                                           {0xe.1c5978c05ed8692p-4L, -0x1.62eaf91a0e8p-69},
                                           {0xe.4aa5909a08fa7b4p-4L, 0x1.22785ae67f5p-68},
                                           {0xe.76bd7a1e63b9786p-4L, 0x1.25129529d488p-68},
                                           {0xe.a09a68a6e49cd62p-4L, 0x1.5ad45b4a1b6p-68},
                                           {0xe.c835e79946a3145p-4L, 0x1.f98408c6b076p-66},
                                           {0xe.ed89db66611e308p-4L, -0x1.e41cf7c1266ep-66},
                                           {0xf.1090827b43725fdp-4L, 0x1.9c49f6cd6ca2p-66},
                                           {0xf.314476247088f75p-4L, -0x1.6ade508eea8ap-66},
                                           {0xf.4fa0ab6316ed2ecp-4L, 0x1.63c5c7f03b7p-68},
                                           {0xf.6ba073b424b19e8p-4L, 0x1.63c8face61p-67},
                                           {0xf.853f7dc9186b953p-4L, -0x1.c291ca5b3bbcp-67},
                                           {0xf.9c79d63272c4628p-4L, 0x1.1412b823466cp-66},
                                           {0xf.b14be7fbae58156p-4L, 0x1.0b951b0fe954p-67},
                                           {0xf.c3b27d38a5d49abp-4L, 0x1.2b3bc7fe5aep-67},
                                           {0xf.d3aabf84528b50cp-4L, -0x1.519426ae3e28p-68},
                                           {0xf.e1323870cfe9a3ep-4L, -0x1.bccb89a98926p-66},
                                           {0xf.ec46d1e89292cfp-4L, 0x1.04e43bf71c9cp-66},
                                           {0xf.f4e6d680c41d0a9p-4L, 0x1.ecd0c67e357p-69},
                                           {0xf.fb10f1bcb6bef1dp-4L, 0x1.087a3b6abd64p-66},
                                           {0xf.fec4304266865d9p-4L, 0x1.595d548d9a58p-66},
                                           {0x8p-3L, 0x0p+0}};

// The sines of a whole turn in 256 steps; the cosine of a step is the sine 64 steps on.
const std::array<TTableValue, 256> kSines = [] {
  std::array<TTableValue, 256> table{};
  for (int j = 0; j < 256; ++j) {
    const int quadrant = j / 64, m = j % 64;
    TTableValue v = kQuarterSines[quadrant % 2 == 1 ? 64 - m : m];
    if (quadrant >= 2) v = {-v.high, -v.low};
    table[j] = v;
  }
  return table;
}();

// pi/128 in three parts: the first two of 38 bits, so that k times them is exact for
// |k| < 2^26 (arguments below 2^20), and the third the rest to 64 bits; what is left lies
// below 1e-45.
constexpr long double kStep1 = 0xc90fdaa220000000p-69L;
constexpr long double kStep2 = 0xb4611a6264000000p-108L;
constexpr long double kStep3 = -0xceba3f91f1976b7fp-148L;
constexpr double kStepsPerRadian = 40.74366543152521;  // 128/pi; any nearby k will do

// The sine of x + quarter pi/2, for 0 < |x| < 2^20. The library's sine reduces every argument
// beyond pi/4 with a slow multi-precision step and then takes a long polynomial. Here
// x = k pi/128 + b with |b| <= pi/256, a = k pi/128 comes from the table, and
//   sin(a + b) = sin a + (sin a (cos b - 1) + cos a (sin b - b) + cos a b)
// with short series in b. The correction is small beside sin a, so its rounding hardly shows:
// the result lies within a fraction of a 64-bit unit of the sine.
long double TableSine(long double x, int quarter) {
  // The nearest whole k, without a call: adding 1.5 * 2^52 drops the fraction.
  const double kd = (static_cast<double>(x) * kStepsPerRadian + 0x1.8p52) - 0x1.8p52;
  const long double k = kd;
  const long double b = ((x - k * kStep1) - k * kStep2) - k * kStep3;
  const int j = (static_cast<int>(static_cast<std::int64_t>(kd)) + 64 * quarter) & 255;
  const long double z = b * b;
  const long double sinBmB = b * z * (-1.0L / 6 + z * (1.0L / 120 + z * (-1.0L / 5040)));
  const long double cosBm1 = z * (-0.5L + z * (1.0L / 24 + z * (-1.0L / 720 + z * (1.0L / 40320))));
  const TTableValue& sinA = kSines[j];
  const TTableValue& cosA = kSines[(j + 64) & 255];
  return sinA.high + (((sinA.low + sinA.high * cosBm1) + cosA.high * sinBmB) + cosA.high * b);
}

long double SineOfQuarter(long double x, int quarter) {
  const long double ax = std::fabs(x);
  if (ax >= kTwoTo63) return 0.0L;
  if (ax == 0) return quarter == 0 ? x : 1.0L;  // keeps the sign of a zero
  if (ax < kReduceLimit) return TableSine(x, quarter);
  return quarter == 0 ? std::sin(x) : std::cos(x);
}

}  // namespace

long double Sin(long double x) {
  return SineOfQuarter(x, 0);
}

long double Cos(long double x) {
  return SineOfQuarter(x, 1);
}

}  // namespace rtl
