#include <gtest/gtest.h>

#include "graph3d/view3d.h"
#include "platform/rtl/fpfault.h"

namespace {

using graph3d::TView3D;

void Prepare(TView3D& v, int w = 600, int h = 600) {
  v.Bitmap.SetWidth(w);
  v.Bitmap.SetHeight(h);
}

TEST(SetWindow, PanelDefaults) {
  TView3D v;
  Prepare(v);
  v.SetWindow(-7, 7, -4.2, 9.8);
  EXPECT_DOUBLE_EQ(v.ScaleX, 600.0 / 14);
  EXPECT_DOUBLE_EQ(v.ScaleY, 600.0 / 14);
  EXPECT_DOUBLE_EQ(v.OriginX, 300);
  EXPECT_DOUBLE_EQ(v.OriginY, 420);
  EXPECT_EQ(v.ScreenX(0), 300);
  EXPECT_EQ(v.ScreenY(0), 420);
}

TEST(SetWindow, PixelRoundingHalvesToEven) {
  TView3D v;
  Prepare(v);
  v.SetWindow(0, 600, 0, 600);
  const struct {
    double u;
    int column;
  } xs[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {600, 600}};
  for (const auto& c : xs) EXPECT_EQ(v.ScreenX(c.u), c.column) << c.u;
  const struct {
    double v;
    int row;
  } ys[] = {{0, 600}, {600, 0}, {599.5, 0}, {598.5, 2}};
  for (const auto& c : ys) EXPECT_EQ(v.ScreenY(c.v), c.row) << c.v;
}

TEST(SetWindow, MirroredWindowsAndFaults) {
  TView3D v;
  Prepare(v);
  v.SetWindow(7, -7, 9.8, -4.2);
  EXPECT_LT(v.ScaleX, 0);
  EXPECT_LT(v.ScaleY, 0);
  EXPECT_EQ(v.ScreenX(7), 0);
  // x1 = x2: division by zero, and nothing computed after it changes.
  TView3D w;
  Prepare(w);
  w.SetWindow(-7, 7, -4.2, 9.8);
  EXPECT_THROW(w.SetWindow(1, 1, 0, 10), rtl::EZeroDivide);
  EXPECT_DOUBLE_EQ(w.ScaleY, 600.0 / 14);
  // y1 = y2: ScaleX is new, the rest old.
  EXPECT_THROW(w.SetWindow(0, 600, 5, 5), rtl::EZeroDivide);
  EXPECT_DOUBLE_EQ(w.ScaleX, 1);
  EXPECT_DOUBLE_EQ(w.OriginX, 300);
  // A pixel beyond the 32-bit range.
  w.SetWindow(0, 600, 0, 600);
  EXPECT_THROW(w.ScreenX(3e9), rtl::EInvalidOp);
  EXPECT_THROW(w.ScreenY(-3e9), rtl::EInvalidOp);
}

TEST(ClearImage, FillsEveryPixelBlueGreenRed) {
  TView3D v;
  Prepare(v, 7, 5);  // rows padded to 24 bytes
  int changes = 0;
  v.PictureChanged = [&] { ++changes; };
  v.ClearImage({255, 0, 0});
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 7; ++c) {
      ASSERT_EQ(v.Bitmap.Pixel(c, r), (raster::TColor{255, 0, 0}));
    }
  EXPECT_EQ(changes, 1);
}

}  // namespace
