// The C-library forms of the decimal texts against <charconv>'s, which they stand in for where
// the C++ library has no floating-point conversions.
#include "platform/rtl/portablechars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

// The reference text: to_chars picks the fewest digits that read back to v. It writes no
// terminating NUL, so the string must end at r.ptr.
std::string Shortest(double v) {
  char text[64];
  const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::general);
  return std::string(text, r.ptr);
}

std::string WithDigits(double v, int digits) {
  char text[64];
  const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::general, digits);
  return std::string(text, r.ptr);
}

// An ASSERT leaves only this function, so a caller's loop goes on to its next value. Few digits
// force carries, as 999999 with 2 digits becomes 1e+06; 17 are enough to identify a double.
void ExpectSame(double v) {
  ASSERT_EQ(rtl::portable::ShortestGeneral(v), Shortest(v)) << v;
  for (const int digits : {1, 2, 6, 15, 17})
    ASSERT_EQ(rtl::portable::GeneralWithDigits(v, digits), WithDigits(v, digits)) << v;
}

// 1e23 lies exactly halfway between two doubles and 9.999999999999999e22 reads as the same double,
// so its short text is valid only because ties read to even.
TEST(PortableCharsTest, ShortestAndFixedDigitsAreCharconvs) {
  // Where the forms change (fixed to exponent at 1e-5 and 1e6), powers of two (whose nearest
  // shorter text may miss), the ends of the range and a carry into a new digit.
  for (const double v : {0.0,
                         -0.0,
                         1.0,
                         0.1,
                         1e6,
                         999999.0,
                         123456.0,
                         1234567.0,
                         1e-5,
                         1e-4,
                         0.00012345,
                         9.5e-5,
                         5e-324,
                         2.2250738585072014e-308,
                         1.7976931348623157e308,
                         1e23,
                         9.999999999999999e22,
                         0x1p-1074,
                         0x1p60,
                         0x1p-60,
                         12.560000000000024,
                         2.8,
                         -7.0,
                         4.2})
    ExpectSame(v);
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> ordinary(-1000, 1000);
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t bits = random();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    if (!std::isnan(any) && !std::isinf(any)) ExpectSame(any);
    ExpectSame(ordinary(random));
    ExpectSame(std::round(ordinary(random) * 100) / 100);
    // Below a power of two the next double is half as far as above it, so the shortest text has an
    // uneven interval to fit.
    ExpectSame(std::ldexp(1.0, static_cast<int>(random() % 2000) - 1000));
  }
}

TEST(PortableCharsTest, ReadsDecimalsCorrectlyRoundedAndTellsOverflow) {
  // Starts true, so the first read must clear the flag itself.
  bool overflow = true;
  EXPECT_EQ(rtl::portable::ReadDecimal("0.1", overflow), 0.1);
  EXPECT_FALSE(overflow);
  // Just above half the smallest denormal, so it must round up to that rather than down to 0.
  EXPECT_EQ(rtl::portable::ReadDecimal("2.4703282292062328e-324", overflow), 5e-324);
  EXPECT_EQ(rtl::portable::ReadDecimal("1e-400", overflow), 0.0);
  EXPECT_FALSE(overflow);
  rtl::portable::ReadDecimal("1e400", overflow);
  EXPECT_TRUE(overflow);
}

TEST(PortableCharsTest, ReadsANumberWhereFromCharsReadsOne) {
  for (const char* text : {"12", "-1.5e-7", "2.5", ".5", "5.", "1e", "1e+", "3e2x", "-", "+1",
                           "abc", "1e999", "1e-999", "0x10", " 1", "inf", "7,5"}) {
    const char* last = text + std::strlen(text);
    double expected = -1, got = -1;
    const auto [end, why] = std::from_chars(text, last, expected);
    const char* stop = nullptr;
    bool range = false;
    const bool read = rtl::portable::ReadDecimalAt(text, last, got, stop, range);
    EXPECT_EQ(read, why == std::errc{}) << text;
    // Out of range is told apart from no number: 1e999 fails with the flag set, abc without it.
    EXPECT_EQ(range, why == std::errc::result_out_of_range) << text;
    if (read) {
      EXPECT_EQ(got, expected) << text;
      // Where the reading stops matters as much as the value: 3e2x ends before the x, and 0x10
      // reads only the 0.
      EXPECT_EQ(stop, end) << text;
    }
  }
}

}  // namespace
