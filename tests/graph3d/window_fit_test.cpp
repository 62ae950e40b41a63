#include <gtest/gtest.h>

#include "graph3d/window_fit.h"

namespace {

using namespace graph3d;

TEST(TypedNumber, FewDigitsAsAPersonWouldType) {
  const struct {
    double value, step;
    const char* text;
  } cases[] = {
      {-8.3, 0.1, "-8.3"},          {6.1000000000000005, 0.1, "6.1"},
      {-5.7124, 0.001, "-5.712"},   {12, 1, "12"},
      {-0.00001, 0.1, "0"},         {3, 0.01, "3"},
      {-6.0000000001, 0.001, "-6"}, {2.50, 0.01, "2.5"},
      {2.5e20, 1e17, "2.5e+20"},    {1234567, 1000, "1234567"},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedNumber(c.value, c.step), c.text) << c.value;
}

TEST(FitWindow, HoldsWhatWasDrawnWithItsMargins) {
  TExtent drawn;
  drawn.Add(-2, -1);
  drawn.Add(4, 11);  // taller than wide: the height decides
  const auto fit = FitWindow(drawn, 600, 600, 0.05, false);
  ASSERT_TRUE(fit);
  const double y2 = fit->y1 + (fit->x2 - fit->x1);
  EXPECT_LE(fit->x1, -2 - 0.5);
  EXPECT_GE(fit->x2, 4);
  EXPECT_LE(fit->y1, -1 - 0.5);
  EXPECT_GE(y2, 11 + 0.5);
  EXPECT_LT(fit->x2 - fit->x1, 12 * 1.15);
  // A mirrored window stays mirrored, around the same box.
  const auto mirrored = FitWindow(drawn, 600, 600, 0.05, true);
  ASSERT_TRUE(mirrored);
  EXPECT_GT(mirrored->x1, mirrored->x2);
  EXPECT_GE(mirrored->x1, 4);
  EXPECT_GE(mirrored->y1, 11 + 0.5);
  // One point: a window around it; nothing drawn: no window.
  TExtent point;
  point.Add(3, 3);
  const auto around = FitWindow(point, 600, 600, 0.05, false);
  ASSERT_TRUE(around);
  EXPECT_LT(around->x1, 3);
  EXPECT_GT(around->x2, 3);
  EXPECT_FALSE(FitWindow(TExtent{}, 600, 600, 0.05, false));
  // On a picture that is not square, the square window it shows whole and centred holds what
  // was drawn: the longer side shows more than the square.
  for (const auto& [width, height] : {std::pair{1600, 900}, std::pair{900, 1600}}) {
    const auto wide = FitWindow(drawn, width, height, 0.05, false);
    ASSERT_TRUE(wide);
    const double side = wide->x2 - wide->x1, scale = std::min(width, height) / side;
    const double u = (wide->x1 + wide->x2) / 2, v = wide->y1 + side / 2;
    EXPECT_LE(u - width / scale / 2, -2 - 0.3) << width;
    EXPECT_GE(u + width / scale / 2, 4 + 0.3) << width;
    EXPECT_LE(v - height / scale / 2, -1 - 0.3) << width;
    EXPECT_GE(v + height / scale / 2, 11 + 0.3) << width;
    // No larger than it needs to be: the tighter of the two spans fills it within the margins.
    EXPECT_LT(std::min(width / scale / 6.0, height / scale / 12.0), 1.15) << width;
  }
}

TEST(ZoomWindow, ThePointAboutStaysPut) {
  const TWindowEnds in = ZoomWindow(-7, 7, -4.2, 9.8, 2, 3, 0.8);
  EXPECT_NEAR(in.x2 - in.x1, 11.2, 1e-9);
  // 2 lay 9/14 of the way across and stays so.
  EXPECT_NEAR((2 - in.x1) / (in.x2 - in.x1), 9.0 / 14, 1e-3);
  EXPECT_NEAR((3 - in.y1) / (in.x2 - in.x1), 7.2 / 14, 1e-3);
}

}  // namespace
