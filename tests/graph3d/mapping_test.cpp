#include <gtest/gtest.h>

#include <cmath>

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

// A picture that is not square shows the window whole and centred at the scale its shorter
// side allows; a square one of any size is the text's mapping.
TEST(SetWindow, APictureThatIsNotSquareShowsTheWindowWholeAndCentred) {
  const struct {
    int width, height;
    double x1, x2, y1, y2;
  } cases[] = {
      {1600, 900, -7, 7, -4.2, 9.8}, {900, 1600, -7, 7, -4.2, 9.8}, {800, 450, -7, 7, -4.2, 9.8},
      {601, 600, -7, 7, -4.2, 9.8},  {800, 450, 7, -7, 9.8, -4.2},  // mirrored
      {300, 200, 0, 1, 0, 3},                                       // a window taller than wide
  };
  for (const auto& c : cases) {
    TView3D v;
    Prepare(v, c.width, c.height);
    v.SetWindow(c.x1, c.x2, c.y1, c.y2);
    const double scale =
        std::min(c.width / std::fabs(c.x2 - c.x1), c.height / std::fabs(c.y2 - c.y1));
    EXPECT_NEAR(std::fabs(v.ScaleX), scale, 1e-12 * scale) << c.width << "x" << c.height;
    EXPECT_NEAR(std::fabs(v.ScaleY), scale, 1e-12 * scale) << c.width << "x" << c.height;
    EXPECT_EQ(v.ScaleX < 0, c.x2 < c.x1);
    EXPECT_EQ(v.ScaleY < 0, c.y2 < c.y1);
    // The window's middle at the picture's, its corners inside it.
    const double u = (c.x1 + c.x2) / 2, w = (c.y1 + c.y2) / 2;
    EXPECT_NEAR(v.ScaleX * u + v.OriginX, c.width / 2.0, 1e-9);
    EXPECT_NEAR(v.OriginY - v.ScaleY * w, c.height / 2.0, 1e-9);
    for (const double x : {c.x1, c.x2})
      for (const double y : {c.y1, c.y2}) {
        EXPECT_GE(v.ScaleX * x + v.OriginX, -1e-9);
        EXPECT_LE(v.ScaleX * x + v.OriginX, c.width + 1e-9);
        EXPECT_GE(v.OriginY - v.ScaleY * y, -1e-9);
        EXPECT_LE(v.OriginY - v.ScaleY * y, c.height + 1e-9);
      }
  }
  // Square pictures keep the text's mapping, to the bit.
  for (const int side : {600, 1200}) {
    TView3D v;
    Prepare(v, side, side);
    v.SetWindow(-7, 7, -4.2, 9.81);  // a y2 of two decimals: not quite square
    EXPECT_EQ(v.ScaleX, side / 14.0);
    EXPECT_EQ(v.ScaleY, static_cast<double>(side / (9.81L + 4.2L)));
    EXPECT_EQ(v.OriginX, 7 * v.ScaleX);
  }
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

namespace {

// The camera: the exact pixel a line sets, and where a point lies unrounded, agree to half a
// pixel at every size; far points fault only in the exact pixel.
TEST(Camera, ThePixelAndThePointAgreeAtEverySize) {
  const struct {
    int width, height;
    double alpha, beta;
  } cases[] = {
      {600, 600, 30, 30}, {1200, 1200, 30.1, 89.9}, {800, 450, 333, 12}, {150, 900, 91, 45}};
  for (const auto& c : cases) {
    graph3d::TView3D view;
    view.Bitmap.SetWidth(c.width);
    view.Bitmap.SetHeight(c.height);
    view.SetWindow(-7, 7, -4.2, -4.2 + 14.0 * c.height / c.width);
    view.SetView(c.alpha, c.beta);
    const graph3d::TCamera& camera = view.Camera();
    EXPECT_EQ(camera.PictureWidth, c.width);
    EXPECT_EQ(camera.PictureHeight, c.height);
    for (int k = 0; k < 50; ++k) {
      const graph3d::TPoint3D p{2.8 * std::cos(k * 0.37), 2.8 * std::sin(k * 0.51), k * 0.2 - 3};
      double uv[2];
      camera.ProjectPoint(p, uv);
      const raster::TPixel pixel = camera.Pixel(p);
      EXPECT_EQ(pixel, (raster::TPixel{camera.ScreenX(uv[0]), camera.ScreenY(uv[1])}));
      const picture::TPointF at = camera.Point(p);
      EXPECT_LE(std::fabs(at.x - pixel.x), 0.5 + 1e-9) << c.width << " " << k;
      EXPECT_LE(std::fabs(at.y - pixel.y), 0.5 + 1e-9) << c.width << " " << k;
    }
    // Far away: where it lies, without a fault; its pixel, beyond the 32-bit range, faults.
    const graph3d::TPoint3D far{1e12, 1e12, 1e12};
    EXPECT_GT(std::fabs(camera.Point(far).x) + std::fabs(camera.Point(far).y), 1e9);
    EXPECT_THROW(camera.Pixel(far), rtl::EMathError);
  }
}

TEST(Point3D, VectorOperations) {
  const graph3d::TPoint3D x{1, 0, 0}, y{0, 1, 0}, v{3, 4, 12};
  EXPECT_EQ(graph3d::Cross(x, y), (graph3d::TPoint3D{0, 0, 1}));
  EXPECT_EQ(graph3d::Cross(y, x), (graph3d::TPoint3D{0, 0, -1}));
  EXPECT_EQ(graph3d::Dot(v, v), 169);
  EXPECT_EQ(graph3d::Length(v), 13);
  EXPECT_EQ(v + x - y, (graph3d::TPoint3D{4, 3, 12}));
  EXPECT_EQ(2 * v, v * 2.0);
  EXPECT_DOUBLE_EQ(graph3d::Length(v * 1e200), 13e200);    // no overflow on the way
  EXPECT_DOUBLE_EQ(graph3d::Length(v * 1e-200), 13e-200);  // nor underflow
}

}  // namespace
