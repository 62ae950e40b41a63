/*
 * Pins the exact text of three number formatters: fixed decimals padded to a width, the shortest
 * text that reads back, and a given count of significant digits. The first two are held to tables
 * of literal strings. The third is held to the C library's own snprintf, over chosen edge values
 * and seeded random ones.
 */
#include "platform/rtl/numformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// Ties are judged on the stored double: 0.125 is exact and goes up to 0.13, while 2.675 is stored
// slightly below the tie and gives 2.67. A negative rounded to zero keeps its sign.
TEST(FormatFixed, TwoDecimalsHalfAwayFromZero) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {9.8, "9.80"},      {-0.5, "-0.50"},   {123.456, "123.46"}, {0.125, "0.13"},
      {99.995, "100.00"}, {-0.004, "-0.00"}, {2.675, "2.67"},     {0, "0.00"},
      {-0.125, "-0.13"},  {10.133, "10.13"}, {0.005, "0.01"},     {0.015, "0.01"},
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::FormatFixed(c.value, 4, 2), c.text) << c.value;
}

TEST(FormatFixed, ExponentFormFromTwoToThe120) {
  EXPECT_EQ(rtl::FormatFixed(1e40, 4, 2), " 1.0E+0040");
  EXPECT_EQ(rtl::FormatFixed(-1e40, 4, 2), "-1.0E+0040");
  // The bound itself already takes this form: 2^120 is about 1.329e36, and one decimal is kept
  // though two are asked for.
  EXPECT_EQ(rtl::FormatFixed(std::ldexp(1.0, 120), 4, 2), " 1.3E+0036");
  // 9.96 rounds to 10.0, so the carry must raise the exponent from 300 to 301.
  EXPECT_EQ(rtl::FormatFixed(9.96e300, 4, 2), " 1.0E+0301");
  EXPECT_EQ(rtl::FormatFixed(1.7976931348623157e308, 4, 2), " 1.8E+0308");
}

TEST(FormatFixed, PadsToWidth) {
  EXPECT_EQ(rtl::FormatFixed(1.5, 8, 2), "    1.50");
  EXPECT_EQ(rtl::FormatFixed(1.5, 0, 0), "2");
}

// The shortest text that reads back (in %g's form), or that reads back close enough.
TEST(ShortestText, ReadsBackExactlyOrWithinTheResolution) {
  // `within` is the deviation allowed, 0 asking for an exact read back. 3.12560000001 may be off
  // by 1.256e-5: 3.126 is off by 4e-4 and too far, 3.1256 by only 1e-11.
  const struct {
    double value, within;
    const char* text;
  } cases[] = {
      {0.1, 0, "0.1"},
      {12.560000000000024, 0, "12.560000000000024"},
      {1e-20, 0, "1e-20"},
      {-0.0, 0, "-0"},
      {1e6, 0, "1e+06"},
      {123456, 0, "123456"},
      {5e-324, 0, "5e-324"},
      {1.7976931348623157e308, 0, "1.7976931348623157e+308"},
      {3.12560000001, 1.256e-5, "3.1256"},
      {3.0, 1e-6, "3"},
      {-5.2e-7, 1e-6, "-5e-07"},
      {12.56, 1e-300, "12.56"},
      {0.1 + 0.2, 1e-300, "0.30000000000000004"},  // no text is within: all 17 digits
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::ShortestText(c.value, c.within), c.text) << c.value;
  for (const double v : {0.1, 2.0 / 3, 1e-310, 6.02214076e23, -1.0 / 7}) {
    const std::string text = rtl::ShortestText(v);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
  }
}

}  // namespace

// What printf's %.<p>g writes in the C locale, for the readout's precisions, across the
// switches between the fixed and the exponent form, the roundings that carry, and the values
// that are no numbers.
TEST(GeneralText, WritesWhatPrintfWritesInTheCLocale) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                0.1,
                                1e-5,
                                9.9999995e-5,
                                0.00099999999995,
                                123456789012345.0,
                                1e16,
                                9.99999999995e9,
                                2.5,
                                0.5,
                                1e300,
                                -1e-300,
                                5e-324,
                                1.7976931348623157e308,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                -std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 random(49);
  // Each turn adds a double of raw random bits, which reaches extreme exponents and NaNs, and a
  // whole number scaled by 2^-40 to 2^39.
  for (int k = 0; k < 20000; ++k) {
    std::uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    values.push_back(std::ldexp(static_cast<double>(random() % 2000000) - 1e6, k % 80 - 40));
  }
  for (int precision : {2, 4, 6, 10, 17})
    for (double v : values) {
      char want[64];
      std::snprintf(want, sizeof want, "%.*g", precision, v);
      // Stops at the first mismatch, as some 200,000 comparisons could otherwise each report.
      ASSERT_EQ(rtl::GeneralText(v, precision), want) << precision << " " << v;
    }
}
