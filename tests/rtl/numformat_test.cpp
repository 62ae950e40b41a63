#include "platform/rtl/numformat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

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
  EXPECT_EQ(rtl::FormatFixed(std::ldexp(1.0, 120), 4, 2), " 1.3E+0036");
  EXPECT_EQ(rtl::FormatFixed(9.96e300, 4, 2), " 1.0E+0301");
  EXPECT_EQ(rtl::FormatFixed(1.7976931348623157e308, 4, 2), " 1.8E+0308");
}

TEST(FormatFixed, PadsToWidth) {
  EXPECT_EQ(rtl::FormatFixed(1.5, 8, 2), "    1.50");
  EXPECT_EQ(rtl::FormatFixed(1.5, 0, 0), "2");
}

}  // namespace
