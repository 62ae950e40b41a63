#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/rtl/fpfault.h"
#include "platform/rtl/mathfn.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/text.h"

namespace {

TEST(Round, HalvesToEvenAndRangeFault) {
  const struct {
    long double x;
    int expected;
  } cases[] = {{2.5L, 2},
               {3.5L, 4},
               {-0.5L, 0},
               {-1.5L, -2},
               {0.49999L, 0},
               {2147483647.4L, 2147483647},
               {-2147483648.5L, -2147483648}};
  for (const auto& c : cases) EXPECT_EQ(rtl::Round(c.x), c.expected) << double(c.x);
  EXPECT_THROW(rtl::Round(2147483647.5L), rtl::EInvalidOp);
  EXPECT_THROW(rtl::Round(-2147483648.6L), rtl::EInvalidOp);
  EXPECT_THROW(rtl::Round(1e300L), rtl::EInvalidOp);
}

TEST(Trunc, TowardZeroAndRangeFault) {
  EXPECT_EQ(rtl::Trunc(2.9L), 2);
  EXPECT_EQ(rtl::Trunc(-2.9L), -2);
  // Where the nearest whole number lies beyond, and the last long double below a whole one.
  const struct {
    long double x;
    int expected;
  } cases[] = {{1.5L, 1},
               {-1.5L, -1},
               {2.5L, 2},
               {-2.5L, -2},
               {0.5L, 0},
               {-0.5L, 0},
               {0.0L, 0},
               {3.0L, 3},
               {-3.0L, -3},
               {std::nextafter(3.0L, 0.0L), 2},
               {std::nextafter(-3.0L, 0.0L), -2},
               {std::nextafter(2147483648.0L, 0.0L), 2147483647},
               {std::nextafter(-2147483649.0L, 0.0L), -2147483648}};
  for (const auto& c : cases) EXPECT_EQ(rtl::Trunc(c.x), c.expected) << double(c.x);
  EXPECT_EQ(rtl::Trunc(2147483647.9L), 2147483647);
  EXPECT_THROW(rtl::Trunc(2147483648.0L), rtl::EInvalidOp);
  EXPECT_THROW(rtl::Trunc(-2147483649.0L), rtl::EInvalidOp);
}

// The quick conversions against the extended steps, at the range's ends, the halves and all
// over, with the same fault outside.
TEST(Conversions, QuickOnesTakeTheSameWholeNumbersAsTheExtendedSteps) {
  std::vector<long double> xs = {
      0.0L,     -0.0L,     0.5L,          -0.5L,          1.5L,          -1.5L,
      2.5L,     -2.5L,     2147483647.5L, -2147483648.5L, 2147483648.0L, -2147483649.0L,
      INFINITY, -INFINITY, NAN,           1e300L,         -1e300L,       4e-320L};
  for (const long double half : {2147483647.5L, -2147483648.5L, 0.5L, -0.5L}) {
    xs.push_back(std::nextafter(half, 0.0L));
    xs.push_back(std::nextafter(half, half * 2));
  }
  for (double edge : {2147483648.0, -2147483649.0, 2147483647.0, -2147483648.0, 1.0, -1.0}) {
    double below = edge, above = edge;
    for (int k = 0; k < 4; ++k) {
      xs.push_back(below = std::nextafter(below, -INFINITY));
      xs.push_back(above = std::nextafter(above, INFINITY));
    }
  }
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> unit(1, 2);
  std::uniform_int_distribution<int> exponent(-4, 34);
  for (int k = 0; k < 20000; ++k) {
    const double x = std::ldexp(unit(random), exponent(random)) * (k % 2 ? 1 : -1);
    xs.push_back(x);
    xs.push_back(std::round(x) + (k % 4 < 2 ? 0.5 : 0));  // a half, or a whole number
    xs.push_back(x + x * 0x1p-60L);                       // a long double between doubles
  }
  for (const long double x : xs) {
    const auto outcome = [&](std::int32_t (*f)(long double)) -> std::int64_t {
      try {
        return f(x);
      } catch (const rtl::EInvalidOp&) {
        return std::int64_t{1} << 40;
      }
    };
    EXPECT_EQ(outcome(rtl::Trunc), outcome(rtl::detail::TruncExtended)) << double(x);
    EXPECT_EQ(outcome(rtl::Round), outcome(rtl::detail::RoundExtended)) << double(x);
  }
}

TEST(Trig, ZeroFromTwoToThe63) {
  EXPECT_EQ(rtl::Sin(9223372036854775808.0L), 0);
  EXPECT_EQ(rtl::Cos(-9223372036854775808.0L), 0);
  EXPECT_NE(rtl::Cos(9223372036854775807.0L / 2), 0);
  EXPECT_DOUBLE_EQ(static_cast<double>(rtl::Sin(1.0L)), 0.8414709848078965);
}

// Moderate arguments are reduced and summed by the program itself: as stored doubles, the
// results are those of the library's sine and cosine but for a rare last-bit rounding (a wrong
// entry of the table would show in one argument of 256), never further.
TEST(Trig, OwnReductionAgreesWithTheLibrary) {
  std::mt19937_64 random(11);
  long same = 0, total = 0;
  for (const double range : {10.0, 1e4, 1e6, 2e6}) {
    std::uniform_real_distribution<double> uniform(-range, range);
    for (int k = 0; k < 50000; ++k) {
      const double t = uniform(random);
      const double pairs[2][2] = {{static_cast<double>(rtl::Sin(t)),
                                   static_cast<double>(sinl(static_cast<long double>(t)))},
                                  {static_cast<double>(rtl::Cos(t)),
                                   static_cast<double>(cosl(static_cast<long double>(t)))}};
      for (const auto& p : pairs) {
        ++total;
        same += p[0] == p[1];
        EXPECT_LE(std::fabs(p[0] - p[1]), std::fabs(std::nextafter(p[1], 2.0) - p[1])) << t;
      }
    }
  }
  EXPECT_GE(static_cast<double>(same) / total, 0.9999);
  // The quadrants and their borders.
  for (const long double x : {0.78539816339744830962L, 1.5707963267948966L, 3.141592653589793L,
                              4.71238898038469L, -2.356194490192345L, 12.56L, 1048575.5L})
    EXPECT_EQ(static_cast<double>(rtl::Sin(x)), static_cast<double>(sinl(x)))
        << static_cast<double>(x);
}

// The evaluator's sine and cosine of a double are the long double ones rounded, on every
// path: zeros with their signs, the table, the library beyond 2^20, and 0 from 2^63.
TEST(Trig, DoubleEntriesAreTheLongDoubleOnesRounded) {
  for (const double x : {0.0, -0.0, 5e-324, -1e-300, 1e-9, 0.5, -2.0, 3.141592653589793, 100.25,
                         -1048575.9, 1048576.0, -1048576.5, 3e9, 9.3e18, -1e300}) {
    double sine = 0, cosine = 0;
    rtl::SinToDouble(x, sine);
    rtl::CosToDouble(x, cosine);
    const double expected[2] = {static_cast<double>(rtl::Sin(x)), static_cast<double>(rtl::Cos(x))};
    EXPECT_EQ(sine, expected[0]) << x;
    EXPECT_EQ(std::signbit(sine), std::signbit(expected[0])) << x;
    EXPECT_EQ(cosine, expected[1]) << x;
  }
}

TEST(Faults, CheckedHelpersAndTexts) {
  EXPECT_THROW(rtl::StoreDouble(1e309L), rtl::EOverflow);
  EXPECT_EQ(rtl::StoreDouble(1e-320L), 1e-320);  // denormals are no fault
  EXPECT_THROW(rtl::Divide(1, 0), rtl::EZeroDivide);
  EXPECT_THROW(rtl::Divide(0, 0), rtl::EInvalidOp);
  EXPECT_STREQ(rtl::EOverflow().what(), "Floating point overflow");
  EXPECT_STREQ(rtl::EZeroDivide().what(), "Floating point division by zero");
  EXPECT_STREQ(rtl::EInvalidOp().what(), "Invalid floating point operation");
  EXPECT_EQ(rtl::ErrorReportText("Floating point overflow"), "Floating point overflow.");
  EXPECT_EQ(rtl::ErrorReportText("Done."), "Done.");
  EXPECT_EQ(rtl::ErrorReportText("Range!"), "Range!");  // "!" sorts before "."
  EXPECT_EQ(rtl::ErrorReportText(""), "");
}

TEST(Text, FillMarksInOnePass) {
  const struct {
    const char* format;
    std::initializer_list<std::string> args;
    const char* expected;
  } cases[] = {
      {"%1 is read as %2", {"\"2t\"", "2"}, "\"2t\" is read as 2"},
      {"%2 before %1", {"a", "b"}, "b before a"},
      {"%1 and %2", {"%2", "x"}, "%2 and x"},  // an argument's own mark stays
      {"only %1", {"a", "b"}, "only a"},
      {"%1 and %3", {"a"}, "a and %3"},
      {"100% of %1%", {"it"}, "100% of it%"},
      {"%0 %1%1", {"x"}, "%0 xx"},
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::FillMarks(c.format, c.args), c.expected) << c.format;
}

TEST(Text, UpCaseOnlyAsciiLetters) {
  EXPECT_EQ(rtl::UpCase('a'), 'A');
  EXPECT_EQ(rtl::UpCase('z'), 'Z');
  EXPECT_EQ(rtl::UpCase('1'), '1');
  EXPECT_EQ(rtl::UpCase('\xE8'), '\xE8');  // č stays small
}

TEST(Text, Windows1250RoundTrip) {
  EXPECT_EQ(rtl::Utf8ToCp1250("Č"), "\xC8");
  EXPECT_EQ(rtl::Cp1250ToUtf8("\xC8"), "Č");
  EXPECT_EQ(rtl::Cp1250ToUtf8(rtl::Utf8ToCp1250("Děleni nulou")), "Děleni nulou");
  EXPECT_EQ(rtl::Utf8ToCp1250("a€→b"), "a\x80?b");  // € exists, → does not
  EXPECT_EQ(rtl::Utf8ToCp1250("x\xFFy"), "x?y");    // broken UTF-8
}

// The two code pages share ASCII, NUL and controls included; one letter beyond it anywhere in a
// text, the last one too, is converted.
TEST(Text, AsciiIsTheSameInBoth) {
  std::string ascii;
  for (int c = 0; c < 128; ++c) ascii.push_back(static_cast<char>(c));
  EXPECT_EQ(rtl::Utf8ToCp1250(ascii), ascii);
  EXPECT_EQ(rtl::Cp1250ToUtf8(ascii), ascii);
  EXPECT_EQ(rtl::Utf8ToCp1250(ascii + "Č"), ascii + "\xC8");
  EXPECT_EQ(rtl::Cp1250ToUtf8(ascii + "\xC8"), ascii + "Č");
  EXPECT_EQ(rtl::Cp1250ToUtf8("2*cos(t)\x80"), "2*cos(t)€");
}

}  // namespace
