/*
 * Computes sines and cosines of angles in radians in extended precision. A stored quarter wave,
 * each value split into a 64-bit head and a small tail, is unfolded by symmetry into a table of
 * the whole turn. Both functions share one routine, told by a quarter of 0 or 1 which of them is
 * wanted. It picks a path by the size of the angle: fixed answers at zero and from 2^63 up, the
 * table method below a limit, and the standard library in between. A variant for doubles goes
 * through the same routine and rounds at the end.
 */
#include "platform/rtl/mathfn.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace rtl {

namespace {

// The magnitude, about 9.22e18, from which SineOfQuarter no longer computes anything and returns
// 0.
constexpr long double kTwoTo63 = 9223372036854775808.0L;

// sin(m pi/256) for m = 0 to 128: the value rounded to 64 bits, and what it leaves as a double,
// taken from a 113-bit sine.
constexpr detail::TTableValue kQuarterSines[129] = {
    {0x0p+0L, 0x0p+0},
    {0xc.90e8fe6f63c2331p-10L, -0x1.c505f2498c3p-75},
    {0xc.90aafbd1b33efcap-9L, -0x1.d63091a012fcp-72},
    {0x9.6c32baca2ae68b4p-8L, 0x1.bd96ea4eafe4p-71},
    {0xc.8fb2f886ec09f37p-8L, 0x1.a85e552cadfp-70},
    {0xf.b2b73cfc106ff69p-8L, -0x1.ebe392bffe7p-73},
    {0x9.6a9049670cfae66p-7L, -0x1.11517ed6588p-72},
    {0xa.fb68054d520c60cp-7L, -0x1.1681fb64d38p-74},
    {0xc.8bd35e14da15f0fp-7L, -0x1.c6349bb5a204p-70},
    {0xe.1bc2e3cf616a7acp-7L, 0x1.8c41d9809be4p-70},
    {0xf.ab272b54b9871a2p-7L, 0x1.c11ca6b95b5ep-69},
    {0x8.9cf8676d7abb55cp-6L, -0x1.a1a68d9e7cf4p-68},
    {0x9.64083747309d113p-6L, 0x1.513423c0fp-79},
    {0xa.2abb58949f2ced8p-6L, -0x1.6890467dec48p-68},
    {0xa.f10a22459fe32a6p-6L, 0x1.ff779ddac59p-69},
    {0xb.b6ecef285f98a3bp-6L, -0x1.0889d7f268a6p-68},
    {0xc.7c5c1e34d3055b2p-6L, 0x1.732300393f32p-68},
    {0xd.415012d802284f1p-6L, -0x1.05ffd084acd8p-69},
    {0xe.05c1353f27b17e5p-6L, 0x1.d78c35bcd95p-71},
    {0xe.c9a7f2a2a188aebp-6L, 0x1.c913b883d644p-68},
    {0xf.8cfcbd90af8d57ap-6L, 0x1.0887712e9dc8p-68},
    {0x8.27dc071bfed6ffbp-5L, -0x1.2cdb72583ccp-71},
    {0x8.88e93158fb3bb05p-5L, -0x1.9efaa42ab33p-67},
    {0x8.e9a21fa66d9ee8ep-5L, -0x1.a83826a33b1p-70},
    {0x9.4a03176acf82d46p-5L, -0x1.46d16230965p-67},
    {0x9.aa086170c0a8d87p-5L, -0x1.8017cb7030f6p-67},
    {0xa.09ae4a0bb300a19p-5L, 0x1.7c4afa25182p-68},
    {0xa.68f1213c73b5124p-5L, 0x1.7218792857fp-69},
    {0xa.c7cd3ad58fee7f1p-5L, -0x1.fb81ab19ec4p-67},
    {0xb.263eee9f93e3088p-5L, 0x1.a5694cc8242ep-67},
    {0xb.8442987d22cf577p-5L, -0x1.8cf043262e4ap-67},
    {0xb.e1d4988ee67380dp-5L, -0x1.703784305c9cp-68},
    {0xc.3ef1535754b168dp-5L, 0x1.8916152cf7fp-68},
    {0xc.9b9531de49eb968p-5L, 0x1.0c6796b56c38p-67},
    {0xc.f7bca1d476c516ep-5L, -0x1.5fb5bd09154ap-67},
    {0xd.536415b69fe4c54p-5L, 0x1.df22346611cp-69},
    {0xd.ae8804f0ae6015bp-5L, 0x1.b165cba0c17p-68},
    {0xe.0924ec008f734fep-5L, -0x1.d55da8a90306p-67},
    {0xe.63374c98e22f0b4p-5L, 0x1.439670dfe3d4p-68},
    {0xe.bcbbadc371c4aaap-5L, 0x1.d90f780ae95p-69},
    {0xf.15ae9c037b1d8fp-5L, 0x1.b123a78d082cp-67},
    {0xf.6e0ca977bc6ac46p-5L, -0x1.ef867dbdccp-69},
    {0xf.c5d26dfc4d5cfdap-5L, 0x1.3e03e4889488p-68},
    {0x8.0e7e43a61f5b6cbp-4L, 0x1.72860f725cecp-66},
    {0x8.39c3cc917ff6cb5p-4L, -0x1.00a1a3a035ep-66},
    {0x8.64b826aec4c74e6p-4L, -0x1.ebef3774d90ap-66},
    {0x8.8f59aa0da591422p-4L, -0x1.1db4d5f2789ep-66},
    {0x8.b9a6b1ef6da4502p-4L, 0x1.0d333afa8acp-67},
    {0x8.e39d9cd73464365p-4L, -0x1.116cc04d002cp-66},
    {0x9.0d3ccc99f5ac58bp-4L, 0x1.3a20e5c136ep-69},
    {0x9.3682a66e896f545p-4L, -0x1.3a1f79bb8638p-66},
    {0x9.5f6d92fd79f4fbbp-4L, -0x1.3038f2ddc8b4p-67},
    {0x9.87fbfe70b81a708p-4L, 0x1.9cec845ac88p-68},
    {0x9.b02c58832cf95cp-4L, 0x1.a62e53d40c9ap-66},
    {0x9.d7fd1490285c9e4p-4L, -0x1.da1c6ab69c78p-68},
    {0x9.ff6ca9a2ab6a26dp-4L, 0x1.16608c50608cp-67},
    {0xa.267992848eeb0cp-4L, 0x1.da8b3f71acdp-67},
    {0xa.4d224dcd849c5bp-4L, 0x1.1e928e646bccp-67},
    {0xa.73655df1f2f489ep-4L, 0x1.49f6e7599348p-68},
    {0xa.99414951aacae5fp-4L, -0x1.75c4ed012b6cp-67},
    {0xa.beb49a46764fd15p-4L, 0x1.becda8089c18p-68},
    {0xa.e3bddf3280c620dp-4L, 0x1.ea9c0bc32a1p-67},
    {0xb.085baa8e966f6dbp-4L, -0x1.b352ff2a36b8p-68},
    {0xb.2c8c92f83c1eb88p-4L, -0x1.4d820510ee58p-66},
    {0xb.504f333f9de6484p-4L, 0x1.65f626cdd52ap-66},
    {0xb.73a22a755457448p-4L, 0x1.fe1bd8eec8fep-66},
    {0xb.96841bf7ffcb21bp-4L, -0x1.8878713751dp-66},
    {0xb.b8f3af81b93095dp-4L, -0x1.8b93dfcb8cp-71},
    {0xb.daef913557d76f1p-4L, -0x1.4deb37c2b5cap-66},
    {0xb.fc7671ab8bb84c7p-4L, -0x1.b19d27922edp-68},
    {0xc.1d8705ffcbb6e91p-4L, -0x1.083e3a8d1d38p-66},
    {0xc.3e2007dd175f5a5p-4L, -0x1.5e061fb2666ap-66},
    {0xc.5e40358a8ba05a7p-4L, 0x1.0f689766499cp-66},
    {0xc.7de651f7ca06749p-4L, 0x1.598de4343cp-71},
    {0xc.9d1124c931fda7bp-4L, -0x1.f32b6f907a5cp-66},
    {0xc.bbbf7a63eba0dd5p-4L, 0x1.c32edfccd0d2p-66},
    {0xc.d9f023f9c3a059ep-4L, 0x1.1d798edb8bccp-67},
    {0xc.f7a1f794d7ca1b2p-4L, -0x1.01a4fddd1f2p-67},
    {0xd.14d3d02313c0eedp-4L, 0x1.d13fa883a2bp-66},
    {0xd.31848d817d70e17p-4L, -0x1.1152248d0ffp-68},
    {0xd.4db3148750d181ap-4L, -0x1.39e2e924a7p-69},
    {0xd.695e4f10ea8857p-4L, 0x1.07e1056ae0cp-69},
    {0xd.84852c0a80ffcdbp-4L, 0x1.25cff00331acp-67},
    {0xd.9f269f7aab88c29p-4L, 0x1.4740ee5b6d5cp-67},
    {0xd.b941a28cb71ec87p-4L, 0x1.60cdb1929ed4p-67},
    {0xd.d2d5339ac8692fdp-4L, 0x1.271b83a9db2ep-66},
    {0xd.ebe05637ca94cfbp-4L, 0x1.2c66a9c7fb1p-66},
    {0xe.046213392aa486cp-4L, 0x1.57fd80e29466p-66},
    {0xe.1c5978c05ed8692p-4L, -0x1.62eaf91a0e8p-69},
    {0xe.33c59a4439cd8ecp-4L, 0x1.b2b1f17fd6cp-67},
    {0xe.4aa5909a08fa7b4p-4L, 0x1.22785ae67f5p-68},
    {0xe.60f879fe7e2e1e5p-4L, 0x1.d84eda3daacp-66},
    {0xe.76bd7a1e63b9786p-4L, 0x1.25129529d488p-68},
    {0xe.8bf3ba1f1aedfbcp-4L, -0x1.da35401309ap-70},
    {0xe.a09a68a6e49cd62p-4L, 0x1.5ad45b4a1b6p-68},
    {0xe.b4b0b9e4f345617p-4L, 0x1.cf1ce361559cp-67},
    {0xe.c835e79946a3145p-4L, 0x1.f98408c6b076p-66},
    {0xe.db29311c504d652p-4L, 0x1.1815196b9fb8p-68},
    {0xe.ed89db66611e308p-4L, -0x1.e41cf7c1266ep-66},
    {0xe.ff573116df1555dp-4L, 0x1.8abbded54c66p-66},
    {0xf.1090827b43725fdp-4L, 0x1.9c49f6cd6ca2p-66},
    {0xf.21352595e0bf351p-4L, -0x1.8eed176efc38p-68},
    {0xf.314476247088f75p-4L, -0x1.6ade508eea8ap-66},
    {0xf.40bdd5a6688662fp-4L, 0x1.4065e5287d62p-66},
    {0xf.4fa0ab6316ed2ecp-4L, 0x1.63c5c7f03b7p-68},
    {0xf.5dec646f85ba1c7p-4L, -0x1.b9cf50c6c4b8p-67},
    {0xf.6ba073b424b19e8p-4L, 0x1.63c8face61p-67},
    {0xf.78bc51f239e12c6p-4L, 0x1.0a67fe774ee8p-67},
    {0xf.853f7dc9186b953p-4L, -0x1.c291ca5b3bbcp-67},
    {0xf.91297bbb1d6cdbep-4L, 0x1.a3f1b935aa48p-66},
    {0xf.9c79d63272c4628p-4L, 0x1.1412b823466cp-66},
    {0xf.a7301d859796671p-4L, 0x1.fe196a53fb58p-68},
    {0xf.b14be7fbae58156p-4L, 0x1.0b951b0fe954p-67},
    {0xf.baccd1d0903bb0ap-4L, -0x1.9c5179cd47cp-68},
    {0xf.c3b27d38a5d49abp-4L, 0x1.2b3bc7fe5aep-67},
    {0xf.cbfc926484cd43bp-4L, -0x1.707752cb1dbap-66},
    {0xf.d3aabf84528b50cp-4L, -0x1.519426ae3e28p-68},
    {0xf.dabcb8caeba091cp-4L, -0x1.4e31a0cfe16p-70},
    {0xf.e1323870cfe9a3ep-4L, -0x1.bccb89a98926p-66},
    {0xf.e70afeb6d33d6a2p-4L, 0x1.483e7959fb8p-67},
    {0xf.ec46d1e89292cfp-4L, 0x1.04e43bf71c9cp-66},
    {0xf.f0e57e5ead848d1p-4L, 0x1.f19015442718p-68},
    {0xf.f4e6d680c41d0a9p-4L, 0x1.ecd0c67e357p-69},
    {0xf.f84ab2c738d6a03p-4L, 0x1.4670c525cf32p-66},
    {0xf.fb10f1bcb6bef1dp-4L, 0x1.087a3b6abd64p-66},
    {0xf.fd3977ff7bae4e9p-4L, 0x1.991926d35506p-66},
    {0xf.fec4304266865d9p-4L, 0x1.595d548d9a58p-66},
    {0xf.ffb10b4dc96dabcp-4L, -0x1.2e1bf0217982p-66},
    {0x8p-3L, 0x0p+0},
};

// The sines of a whole turn in 512 steps; the cosine of a step is the sine 128 steps on.
}  // namespace

// Unfolds the quarter wave into 512 steps of pi/256. The array ends just short of a full turn, so
// an index with the cosine's 128 added must wrap: step 450 becomes 578, which is step 66.
const std::array<detail::TTableValue, 512> detail::kSines = [] {
  using detail::TTableValue;
  std::array<TTableValue, 512> table{};
  for (int j = 0; j < 512; ++j) {
    // Step 200, for example, has quadrant 1 and m 72; step 400 has quadrant 3 and m 16.
    const int quadrant = j / 128, m = j % 128;
    // Odd quadrants run back down the quarter wave. Step 200 reads entry 128 - 72 = 56, since
    // sin(200 pi/256) equals sin(56 pi/256). Step 128 has m 0 and reads entry 128, the peak of 1,
    // which is why the quarter table holds 129 entries and not 128.
    TTableValue v = kQuarterSines[quadrant % 2 == 1 ? 128 - m : m];
    // The second half turn mirrors the first below zero: step 400 is minus entry 112. Head and
    // tail change sign together because the value is their sum; negating the head alone would
    // leave an error of twice the tail.
    if (quadrant >= 2) v = {-v.high, -v.low};
    table[j] = v;
  }
  return table;
}();

namespace {

using detail::TableSine;

// The sine of x for quarter 0, the cosine for quarter 1. Pass no other quarter: the zero and
// library branches take anything but 0 as a cosine. The order of the tests matters for a NaN,
// which fails every comparison and so reaches the library call at the end, where it stays a NaN.
long double SineOfQuarter(long double x, int quarter) {
  const long double ax = std::fabs(x);
  // Infinities end here too and give 0, where the standard library would give a NaN. The cosine is
  // also 0 here, not 1.
  if (ax >= kTwoTo63) return 0.0L;
  if (ax == 0) return quarter == 0 ? x : 1.0L;  // keeps the sign of a zero
  // The table method gets the angle twice, in full and rounded to a double; the sign is still in
  // x, as ax serves only the range tests.
  if (ax < detail::kReduceLimit) return TableSine(x, static_cast<double>(x), quarter);
  // Angles from kReduceLimit up to 2^63 are left to the library's long double functions.
  return quarter == 0 ? std::sin(x) : std::cos(x);
}

}  // namespace

// The sine of x radians; Sin(-0.0) is -0.0 and Sin of an infinity is 0.
long double Sin(long double x) {
  return SineOfQuarter(x, 0);
}

// The cosine of x radians: Cos(0) is exactly 1, but Cos(1e19), being beyond 2^63, is 0.
long double Cos(long double x) {
  return SineOfQuarter(x, 1);
}

// The same computation for a double angle, with the answer handed back through `result`; quarter
// again is 0 for sine and 1 for cosine.
void detail::OtherSineOfQuarter(double x, int quarter, double& result) {
  // Widening x loses nothing, so the only rounding added here is the final one to double. A NaN is
  // stored as it is, without the fault StoreDouble would raise.
  result = static_cast<double>(rtl::SineOfQuarter(static_cast<long double>(x), quarter));
}

}  // namespace rtl
