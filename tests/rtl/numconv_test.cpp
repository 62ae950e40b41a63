/*
 * Checks how a decimal text becomes a double and where reading stops when the text is broken. A
 * table pairs each text with the value and position expected. Further tests cover a decimal-comma
 * locale, which is process-wide state and is put back, and numbers too large for a double.
 */
#include "platform/rtl/numconv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "platform/rtl/fpfault.h"

namespace {

struct Case {
  const char* text;
  double value;
  // Counted from 1; a text that ends too soon gives its length plus one, as "1.5e" gives 5. On an
  // error the value ignores sign, point and exponent: "-4.2x" gives 42.
  int errorPos;  // 0 = valid
};

// Valid texts take the nearest double; broken ones the digits read before the offence.
const Case kCases[] = {
    {"12.5", 12.5, 0},
    {"  -7", -7, 0},
    {"+3", 3, 0},
    {".", 0, 0},
    {"e5", 0, 0},
    {"-.", 0, 0},
    {".5", 0.5, 0},
    {"5.", 5, 0},
    {"1E3", 1000, 0},
    {"1e-3", 0.001, 0},
    {"2.5e+2", 250, 0},
    {"0.1", 0.1, 0},
    {"1e-400", 0, 0},
    {"-7 ", 7, 3},
    {"4,2", 4, 2},
    {"-4,2", 4, 3},
    {"-4.2x", 42, 5},
    {"1.5e", 15, 5},
    {"2e3x", 2, 4},
    {"abc", 0, 1},
    {"2.5T", 25, 4},
    {"12.5.3", 125, 5},
    {"", 0, 1},
    {"-", 0, 2},
    {"+", 0, 2},
    {" ", 0, 2},
    {"1e+", 1, 4},
    {"9007199254740993", 9007199254740992.0, 0},  // a tie, to even
    {"0.30000000000000004", 0.30000000000000004, 0},
};

TEST(TextToReal, ValidAndBrokenTexts) {
  for (const Case& c : kCases) {
    // No row expects -1, so a call that leaves the position unset fails.
    int pos = -1;
    EXPECT_EQ(rtl::TextToReal(c.text, pos), c.value) << '"' << c.text << '"';
    EXPECT_EQ(pos, c.errorPos) << '"' << c.text << '"';
  }
}

TEST(TextToReal, PointIsDotWhateverTheLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied, because a later setlocale may overwrite the text it returned.
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "cs_CZ.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma (de_DE.UTF-8, cs_CZ.UTF-8) is installed";
  const double point = rtl::TextToReal("1.5"), comma = rtl::TextToReal("1,5");
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(point, 1.5);
  EXPECT_EQ(comma, 1);
  EXPECT_EQ(rtl::TextToReal("1.5"), 1.5);
}

TEST(TextToReal, BeyondTheDoubleRangeIsOverflow) {
  EXPECT_THROW(rtl::TextToReal("1e309"), rtl::EOverflow);
  EXPECT_THROW(rtl::TextToReal("-2e400"), rtl::EOverflow);
  // A broken text whose digits alone are too many for a double overflows as well.
  EXPECT_THROW(rtl::TextToReal(std::string(400, '9') + "x"), rtl::EOverflow);
  EXPECT_EQ(rtl::TextToReal("1.7976931348623157e308"), 1.7976931348623157e308);
}

}  // namespace
