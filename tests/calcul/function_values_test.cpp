// The functions' quick routes against the formulas they stand for: the C library's extended
// exp, ln and atan rounded where stored, and the tangent from a sine and a cosine. Every double
// must come out bit for bit as the formula gives it, with the same sign of zero, the same
// domain message and the same fault.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calcul/functions.h"
#include "calcul/stages.h"
#include "platform/rtl/extended.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/mathfn.h"

namespace {

using calcul::functions::kHalfPi;
using calcul::functions::kHalfPiL;
using calcul::functions::kPi;
using L = long double;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// What one application gives: a value, a domain message, or a fault's text.
struct TOutcome {
  std::uint64_t bits = 0;
  std::string failure;
  bool operator==(const TOutcome&) const = default;
};

std::uint64_t Bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

template <class F>
TOutcome Catching(F f) {
  TOutcome o;
  try {
    o.bits = Bits(f());
  } catch (const rtl::EMathError& e) {
    o.failure = std::string("fault: ") + e.what();
  }
  return o;
}

// The formulas as the evaluator had them, each behind its domain test.
struct TReference {
  unsigned char code;
  bool (*inDomain)(double x);
  double (*value)(double x);
};
const TReference kReferences[] = {
    {calcul::fcExp, nullptr, [](double x) { return rtl::StoreDouble(std::exp(L{x})); }},
    {calcul::fcLn, [](double x) { return L{x} > 1e-10L; },
     [](double x) { return rtl::StoreDouble(std::log(L{x})); }},
    {calcul::fcArcTan, nullptr, [](double x) { return rtl::StoreDouble(std::atan(L{x})); }},
    {calcul::fcTan, [](double x) { return rtl::Cos(L{x}) != 0; },
     [](double x) { return rtl::StoreDouble(rtl::Sin(L{x}) / rtl::Cos(L{x})); }},
    {calcul::fcArcSin, [](double x) { return x >= -1 && x <= 1; },
     [](double x) {
       const L v = x;
       if (v == -1) return -kHalfPi;
       if (v == 1) return kHalfPi;
       return rtl::StoreDouble(std::atan(v / std::sqrt(1 - v * v)));
     }},
    {calcul::fcArcCos, [](double x) { return x >= -1 && x <= 1; },
     [](double x) {
       const L v = x;
       if (v == -1) return kPi;
       if (v == 1) return 0.0;
       return rtl::StoreDouble(kHalfPiL - rtl::StoreDouble(std::atan(v / std::sqrt(1 - v * v))));
     }},
};

TOutcome Expected(const TReference& r, double x) {
  if (r.inDomain && !r.inDomain(x)) return {0, calcul::FunctionOf(r.code)->message};
  return Catching([&] { return r.value(x); });
}

TOutcome Applied(unsigned char code, double x) {
  const char* failed = nullptr;
  double result = 0;
  bool ok = true;
  TOutcome o = Catching([&] {
    ok = calcul::FunctionOp(code, x, result, failed);
    return result;
  });
  if (o.failure.empty() && !ok) o = {0, failed};
  return o;
}

// Neighbours of x, a few units of its last place either way.
void AddAround(std::vector<double>& xs, double x, int units = 3) {
  double below = x, above = x;
  xs.push_back(x);
  for (int k = 0; k < units; ++k) {
    below = std::nextafter(below, -kInf);
    above = std::nextafter(above, kInf);
    xs.push_back(below);
    xs.push_back(above);
  }
}

// Arguments for every function: the special doubles, log-uniform magnitudes of both signs
// from the subnormals to the largest, and a wide uniform range.
std::vector<double> CommonArguments(std::mt19937_64& random, int count) {
  std::vector<double> xs;
  const double m = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double least = std::numeric_limits<double>::min();
  for (double s : {1.0, -1.0})
    for (double x : {0.0, tiny, least, m, kInf, kNaN, 1.0, 0.5, 2.0, 1.0 / 256, 1.0 / 512})
      AddAround(xs, s * x, 1);
  std::uniform_real_distribution<double> unit(1, 2), wide(-1000, 1000);
  std::uniform_int_distribution<int> exponent(-1075, 1023);
  for (int k = 0; k < count; ++k) {
    const double x = std::ldexp(unit(random), exponent(random));
    xs.push_back(k % 2 ? x : -x);
    xs.push_back(wide(random));
  }
  return xs;
}

// Arguments near where each function's route changes or its value crosses a power of two.
std::vector<double> OwnArguments(unsigned char code, std::mt19937_64& random, int count) {
  std::vector<double> xs;
  std::uniform_real_distribution<double> unit(0, 1);
  const auto jitter = [&](double x, double width) { return x + width * (2 * unit(random) - 1); };
  const double ln2 = 0.6931471805599453;
  switch (code) {
    case calcul::fcExp:
      // The range's ends, the overflow and the subnormal results; the steps' edges; powers of 2.
      for (double x : {708.0, -708.0, 709.782712893384, -708.3964185322641, -745.1332191019411})
        AddAround(xs, x, 20);
      for (int k = 0; k < count; ++k) {
        xs.push_back(jitter(std::round(unit(random) * 1416 - 708) * ln2, 1e-9));
        xs.push_back((std::floor(unit(random) * 2000 - 1000) + 0.5) * ln2 / 256 + jitter(0, 1e-15));
        xs.push_back(jitter(0, std::ldexp(1, -static_cast<int>(unit(random) * 60))));
        xs.push_back(jitter(0, 710));
      }
      break;
    case calcul::fcLn:
      // The domain's edge, 1 and the steps' edges of m; results near powers of 2.
      AddAround(xs, 1e-10, 20);
      AddAround(xs, 1, 20);
      for (int k = 0; k < count; ++k) {
        xs.push_back(jitter(1, std::ldexp(1, -static_cast<int>(unit(random) * 50))));
        const double m = 1 + (std::floor(unit(random) * 192 - 64) + 0.5) / 256 + jitter(0, 1e-15);
        xs.push_back(std::ldexp(m, static_cast<int>(unit(random) * 200 - 100)));
        xs.push_back(std::exp(std::ldexp(1.0, static_cast<int>(unit(random) * 14 - 8))) *
                     (1 + jitter(0, 1e-12)));
        xs.push_back(std::exp(jitter(0, 700)));
      }
      break;
    case calcul::fcArcTan:
      // The steps' edges on both sides of 1, and the range's end at 2^64.
      AddAround(xs, 0x1p64, 3);
      for (int k = 0; k < count; ++k) {
        const double j = std::floor(unit(random) * 256) + 0.5;
        xs.push_back(j / 256 + jitter(0, 1e-15));
        xs.push_back(256 / j + jitter(0, 1e-13));
        xs.push_back(std::tan(std::ldexp(1.0, -static_cast<int>(unit(random) * 30))));
        xs.push_back(jitter(0, 4));
      }
      break;
    case calcul::fcTan:
      // Near the cosine's zeros, zero, and the reductions' limits 2^20 and 2^63.
      for (double x : {0x1p20, -0x1p20, 0x1p63, -0x1p63}) AddAround(xs, x, 3);
      for (int k = 0; k < count; ++k) {
        xs.push_back((std::round(unit(random) * 40 - 20) + 0.5) * kPi * (1 + jitter(0, 1e-15)));
        xs.push_back(jitter(0, 2e6));
        xs.push_back(jitter(0, 4));
      }
      break;
    default:  // the arc sine and cosine: the unit's ends, where the quotient grows large
      for (double x : {1.0, -1.0, 0.0}) AddAround(xs, x, 40);
      for (int k = 0; k < count; ++k) {
        xs.push_back(jitter(0, 1));
        const double near = 1 - std::ldexp(unit(random), -static_cast<int>(unit(random) * 52));
        xs.push_back(k % 2 ? near : -near);
        // where x/sqrt(1 - x^2) lies near the steps' edges
        const double q = (std::floor(unit(random) * 256) + 0.5) / 256;
        xs.push_back(q / std::sqrt(1 + q * q));
      }
  }
  return xs;
}

// Arguments where the library's own extended result lies near the middle between two doubles:
// where the quick routes must ask the library.
std::vector<double> HardArguments(const TReference& r, std::mt19937_64& random, int tries) {
  std::vector<double> xs;
  std::uniform_real_distribution<double> spread(-3, 3);
  for (int k = 0; k < tries; ++k) {
    double x = spread(random);
    if (r.code == calcul::fcLn) x = std::exp(4 * x);
    if (r.code == calcul::fcArcSin || r.code == calcul::fcArcCos) x /= 3;
    if (r.code == calcul::fcExp) x *= 100;
    L exact;
    switch (r.code) {
      case calcul::fcExp:
        exact = std::exp(L{x});
        break;
      case calcul::fcLn:
        exact = std::log(L{x});
        break;
      case calcul::fcArcTan:
        exact = std::atan(L{x});
        break;
      case calcul::fcTan:
        exact = rtl::Sin(L{x}) / rtl::Cos(L{x});
        break;
      default:
        exact = std::atan(L{x} / std::sqrt(1 - L{x} * x));
    }
    const L margin = exact * 0x1p-58L;
    if (static_cast<double>(exact - margin) != static_cast<double>(exact + margin)) xs.push_back(x);
  }
  return xs;
}

TEST(FunctionValues, QuickRoutesGiveTheFormulasDoublesBitForBit) {
  std::mt19937_64 random(20270101);
  for (const TReference& r : kReferences) {
    const char* name = calcul::FunctionOf(r.code)->name;
    std::vector<double> xs = CommonArguments(random, 40000);
    const std::vector<double> own = OwnArguments(r.code, random, 25000);
    const std::vector<double> hard = HardArguments(r, random, 200000);
    EXPECT_GT(hard.size(), 300u) << name;
    xs.insert(xs.end(), own.begin(), own.end());
    xs.insert(xs.end(), hard.begin(), hard.end());
    int wrong = 0;
    for (double x : xs) {
      const TOutcome expected = Expected(r, x), applied = Applied(r.code, x);
      if (expected == applied) continue;
      if (++wrong <= 5)
        ADD_FAILURE() << name << "(" << std::hexfloat << x
                      << "): " << std::bit_cast<double>(applied.bits) << " " << applied.failure
                      << " instead of " << std::bit_cast<double>(expected.bits) << " "
                      << expected.failure;
    }
    EXPECT_EQ(wrong, 0) << name << " of " << xs.size();
  }
}

// The square root stays the extended one rounded: the double's own square root, rounded once,
// differs where the extended root lies on a middle between two doubles.
TEST(FunctionValues, SquareRootIsTheExtendedOneRounded) {
  const struct {
    double x, root;
  } cases[] = {{0x1.14b19231b551p+0, 0x1.0a2551348408p+0},
               {0x1.8365eef6d7ef6p+1, 0x1.bd5cd4ee27006p+0},
               {0x1.fa8cf8905e88ap+0, 0x1.681b5d06f956p+0}};
  for (const auto& c : cases) {
    ASSERT_NE(std::sqrt(c.x), c.root) << std::hexfloat << c.x;  // the case is a hard one
    EXPECT_EQ(Applied(calcul::fcSqrt, c.x).bits, Bits(c.root)) << std::hexfloat << c.x;
  }
}

// Each table entry is its function's value rounded to 64 bits, with the rest below half a
// unit: within a unit of the library's, and no more than half a unit beside its high part.
TEST(FunctionValues, TablesHoldTheirFunctionsValues) {
  const auto holds = [](const rtl::detail::TExtendedValue& v, L library, const std::string& what) {
    const L unit = v.high == 0 ? 0x1p-16000L : std::ldexp(L{1}, std::ilogb(v.high) - 63);
    EXPECT_LE(std::fabs(v.high - library), unit) << what;
    EXPECT_LE(std::fabs(L{v.low}), unit / 2) << what;
  };
  for (int j = 0; j < 256; ++j)
    holds(rtl::detail::kTwoToSteps[j], std::exp2(static_cast<L>(j) / 256),
          "2^(j/256), j = " + std::to_string(j));
  for (int j = 0; j <= 256; ++j) {
    holds(rtl::detail::kArcTanSteps[j], std::atan(static_cast<L>(j) / 256),
          "atan, j = " + std::to_string(j));
    holds(rtl::detail::kArcTanRests[j], kHalfPiL - std::atan(static_cast<L>(j) / 256),
          "pi/2 - atan, j = " + std::to_string(j));
  }
  for (int k = -64; k <= 128; ++k) {
    const rtl::detail::TLogStep& step = rtl::detail::kLogSteps[k + 64];
    const std::string what = "ln, k = " + std::to_string(k);
    // c of 11 bits, near 1/(1 + k/256), and 1 itself at k = 0
    int e = 0;
    const double fraction = std::frexp(step.c, &e);
    EXPECT_EQ(std::ldexp(fraction, 11), std::round(std::ldexp(fraction, 11))) << what;
    EXPECT_LT(std::fabs(step.c * (1 + k / 256.0) - 1), 0x1p-11) << what;
    if (k == 0) {
      EXPECT_EQ(step.c, 1.0);
    }
    holds(step.minusLog, -std::log(L{step.c}), what);
  }
}

// The arc sine and cosine take the arc tangent of a long double.
TEST(FunctionValues, ArcTanOfLongDoublesIsTheLibrarysRounded) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(1, 2);
  std::uniform_int_distribution<int> exponent(-80, 80);
  std::uniform_int_distribution<std::int64_t> lowBits(-1024, 1024);
  int wrong = 0;
  for (int k = 0; k < 200000; ++k) {
    const double d = std::ldexp(unit(random), exponent(random)) * (k % 2 ? 1 : -1);
    // A long double off the doubles by up to a half of a double's unit.
    const L x = d + L{d} * static_cast<L>(lowBits(random)) * 0x1p-64L;
    const double expected = rtl::StoreDouble(std::atan(x));
    if (Bits(rtl::ArcTanToDouble(x)) != Bits(expected) && ++wrong <= 5)
      ADD_FAILURE() << std::hexfloat << x;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(FunctionValues, SineAndCosineAtOnceAreEachAlone) {
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int> exponent(-1075, 70);
  std::uniform_real_distribution<double> unit(1, 2);
  std::vector<double> xs = {0.0, -0.0, 0x1p20, -0x1p20, 0x1p63, kInf, kNaN, 1e300};
  for (int k = 0; k < 100000; ++k) xs.push_back(std::ldexp(unit(random), exponent(random)));
  for (double x : xs) {
    L sine, cosine;
    rtl::SinCos(x, sine, cosine);
    const L s = rtl::Sin(x), c = rtl::Cos(x);
    // The 64 bits and the sign and exponent: a NaN too must be the same one.
    EXPECT_EQ(std::memcmp(&sine, &s, 10), 0) << std::hexfloat << x;
    EXPECT_EQ(std::memcmp(&cosine, &c, 10), 0) << std::hexfloat << x;
  }
}

// The approximations settle nearly every argument on their own, and leave the hard ones to the
// library.
TEST(FunctionValues, LibraryAskedOnlyNearTheMiddles) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> spread(-3, 3);
  struct {
    bool (*near)(double x, L& a);
    double (*argument)(double u);
  } const kRoutes[] = {
      {[](double x, L& a) { return rtl::detail::ExpNear(x, a); }, [](double u) { return 100 * u; }},
      {[](double x, L& a) { return rtl::detail::LogNear(x, a); },
       [](double u) { return std::exp(4 * u); }},
      {[](double x, L& a) { return rtl::detail::ArcTanNear(x, a); }, [](double u) { return u; }},
  };
  for (const auto& route : kRoutes) {
    int settled = 0, hard = 0, hardSettled = 0;
    const int n = 100000;
    for (int k = 0; k < n; ++k) {
      const double x = route.argument(spread(random));
      L a;
      double result;
      ASSERT_TRUE(route.near(x, a)) << x;
      const bool ok = rtl::detail::Settled(a, result);
      settled += ok;
      // Within 2^-62 of a middle: no approximation of a few units may say which side.
      const L margin = a * 0x1p-62L;
      if (static_cast<double>(a - margin) != static_cast<double>(a + margin)) {
        ++hard;
        hardSettled += ok;
      }
    }
    EXPECT_GT(settled, n * 97 / 100);
    EXPECT_LT(settled, n);
    EXPECT_GT(hard, 0);
    EXPECT_EQ(hardSettled, 0);
  }
}

}  // namespace
