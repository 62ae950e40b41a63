#include <gtest/gtest.h>

#include "graph3d/view3d.h"
#include "platform/rtl/fpfault.h"

namespace {

using graph3d::TPoint3D;
using graph3d::TView3D;

// The panel's default window and angles on a white 600 x 600 picture.
class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    v.Bitmap.SetWidth(600);
    v.Bitmap.SetHeight(600);
    v.ClearImage(255, 255, 255);
    v.SetWindow(-7, 7, -4.2, 9.8);
    v.SetView(30, 30);
  }
  bool IsWhite(int x, int y) const { return v.Bitmap.Pixel(x, y) == raster::TColor{255, 255, 255}; }
  int Inked() const {
    int n = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 600; ++x) n += !IsWhite(x, y);
    return n;
  }
  TView3D v;
};

TEST_F(DrawingTest, AxisEndPixels) {
  const struct {
    TPoint3D end;
    int column, row;
  } axes[] = {{{5, 0, 0}, 193, 513}, {{0, 5, 0}, 486, 474}, {{0, 0, 10}, 300, 49}};
  for (const auto& a : axes) {
    v.DrawSegment({0, 0, 0}, a.end, 0, 0, 0);
    EXPECT_EQ(v.Canvas.PenX(), a.column);
    EXPECT_EQ(v.Canvas.PenY(), a.row);
    EXPECT_FALSE(IsWhite(300, 420));
  }
}

TEST_F(DrawingTest, PenColourWordPerSegment) {
  v.DrawSegment({0, 0, 0}, {1, 1, 1}, 0, 200, 0);
  EXPECT_EQ(v.Canvas.PenColor(), 51200u);
  v.DrawSegment({0, 0, 0}, {1, 1, 1}, 1, 2, 3);
  EXPECT_EQ(v.Canvas.PenColor(), 1u + 2 * 256 + 3 * 65536);
}

TEST_F(DrawingTest, PolylineCounts) {
  graph3d::TPointArray pts{};
  for (int k = 0; k < 801; ++k) pts[k] = {k * 0.01 - 4, 0, 0};
  v.Canvas.SetPenColor(77);
  v.DrawPolyline(pts, 0, 255, 0, 0);
  v.DrawPolyline(pts, 1, 255, 0, 0);
  EXPECT_EQ(Inked(), 0);
  EXPECT_EQ(v.Canvas.PenColor(), 77u);  // the pen is left as it was
  v.DrawPolyline(pts, 2, 255, 0, 0);
  const int one = Inked();
  EXPECT_GT(one, 0);
  v.DrawPolyline(pts, 801, 255, 0, 0);
  EXPECT_GT(Inked(), one);
  // The chain ends at the pixel of the last point.
  double uv[2];
  v.ProjectPoint(pts[800], uv);
  EXPECT_EQ(v.Canvas.PenX(), v.ScreenX(uv[0]));
  EXPECT_EQ(v.Canvas.PenY(), v.ScreenY(uv[1]));
  EXPECT_THROW(v.DrawPolyline(pts, 802, 0, 0, 0), std::out_of_range);
}

TEST_F(DrawingTest, SegmentPartlyOutsideShowsItsInsidePart) {
  v.DrawSegment({0, 0, 0}, {0, 0, 1000}, 0, 0, 0);
  EXPECT_FALSE(IsWhite(300, 0));
  EXPECT_FALSE(IsWhite(300, 419));
  EXPECT_EQ(Inked(), 421);  // rows 0..420 of column 300
}

TEST_F(DrawingTest, FarPixelFaultsBeforeTheSegmentAndKeepsEarlierOnes) {
  graph3d::TPointArray pts{};
  pts[0] = {0, 0, 0};
  pts[1] = {0, 0, 1};
  pts[2] = {0, 0, 1e9};  // a row far beyond the 32-bit range
  pts[3] = {0, 0, 2};
  EXPECT_THROW(v.DrawPolyline(pts, 4, 0, 0, 255), rtl::EInvalidOp);
  const int drawn = Inked();
  EXPECT_GT(drawn, 0);
  EXPECT_FALSE(IsWhite(300, 400));
  EXPECT_TRUE(IsWhite(300, 300));  // nothing of the failed segment
}

}  // namespace
