// The charts' samples against closed forms, their open stretches, and the picture's line at
// the point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calcul/stages.h"
#include "scene/charts.h"

namespace {

using scene::TChart;
using scene::TChartAxis;
using scene::TChartQuantity;

TChart Chart(const char* x, const char* y, const char* z, double t1, double t2,
             TChartQuantity quantity, TChartAxis axis = TChartAxis::T) {
  calcul::TCalcul calc;
  return scene::SampleChart(calc, {x, y, z}, t1, t2, quantity, axis);
}

constexpr int kWidth = 320, kHeight = 160;
const raster::TColor kCurve{0, 0, 170}, kPoint{200, 0, 0};

TEST(Chart, TheHelixIsFlat) {
  // (2.8 cos t, 2.8 sin t, t): kappa = 2.8 / 8.84, tau = 1 / 8.84, |r'| = sqrt(8.84).
  const struct {
    TChartQuantity quantity;
    double value;
  } cases[] = {{TChartQuantity::Curvature, 2.8 / 8.84},
               {TChartQuantity::Torsion, 1 / 8.84},
               {TChartQuantity::Speed, std::sqrt(8.84)}};
  for (const auto& c : cases)
    for (TChartAxis axis : {TChartAxis::T, TChartAxis::ArcLength}) {
      const TChart chart = Chart("2.8*cos(t)", "2.8*sin(t)", "t", 0, 12.56, c.quantity, axis);
      ASSERT_EQ(chart.stretches.size(), 1u);
      const auto& samples = chart.stretches[0];
      EXPECT_EQ(samples.front().t, 0);
      EXPECT_EQ(samples.back().t, 12.56);
      for (const scene::TChartSample& s : samples) {
        EXPECT_NEAR(s.value, c.value, 1e-12);
        const double along = axis == TChartAxis::T ? s.t : s.t * std::sqrt(8.84);
        EXPECT_NEAR(s.along, along, 1e-9);
      }
      // Flat: each step's middle was looked at and none halved further; the chart's path is
      // one level line.
      EXPECT_EQ(samples.size(), 401u);
      const picture::TVectorPicture p = scene::ChartPicture(chart, -1, kWidth, kHeight, {});
      int curves = 0;
      for (const picture::TPath& path : p.paths) {
        if (!(path.colour == kCurve)) continue;
        ++curves;
        for (const picture::TPointF& point : path.points)
          EXPECT_NEAR(point.y, path.points.front().y, 1e-9);
        EXPECT_NEAR(path.points.front().x, 58, 1e-9);
        EXPECT_NEAR(path.points.back().x, kWidth - 12, 1e-9);
      }
      EXPECT_EQ(curves, 1);
    }
}

TEST(Chart, BendsAreSampledFinerAndGapsLeftOpen) {
  // The parabola's curvature 2 / (1 + 4t^2)^1.5 peaks at 0: steps are halved there.
  const TChart parabola = Chart("t", "t^2", "0", -3, 3, TChartQuantity::Curvature);
  ASSERT_EQ(parabola.stretches.size(), 1u);
  EXPECT_GT(parabola.stretches[0].size(), 201u);
  double most = 0;
  for (const scene::TChartSample& s : parabola.stretches[0]) {
    EXPECT_NEAR(s.value, 2 / std::pow(1 + 4 * s.t * s.t, 1.5), 1e-12);
    most = std::max(most, s.value);
  }
  EXPECT_NEAR(most, 2, 1e-12);
  // sqrt(1 - t^2) has no value beyond |t| = 1: three stretches open between them, each end
  // narrowed close to where the curve stops.
  const TChart broken = Chart("t", "sqrt(t*t-1)", "0", -3, 3, TChartQuantity::Speed);
  ASSERT_EQ(broken.stretches.size(), 2u);
  EXPECT_NEAR(broken.stretches[0].back().t, -1, 1e-4);
  EXPECT_NEAR(broken.stretches[1].front().t, 1, 1e-4);
  EXPECT_EQ(broken.undefined.kind, scene::TWhy::TKind::Undefined);
  // Torsion where the curve is straight at one sample: the chart is open there.
  const TChart cubic = Chart("t", "t^3", "t^5", -1, 1, TChartQuantity::Torsion);
  EXPECT_GE(cubic.stretches.size(), 2u);
}

// The red line's column in the chart's picture.
double LineAt(const picture::TVectorPicture& p) {
  for (const picture::TPath& path : p.paths)
    if (path.colour == kPoint) return path.points.front().x;
  return NAN;
}

TEST(Chart, TheLineFollowsThePointAndAColumnGivesItBack) {
  for (TChartAxis axis : {TChartAxis::T, TChartAxis::ArcLength}) {
    // A speed that grows: s is far from t, so the line must be placed by s.
    const TChart chart = Chart("t", "t^2", "0", 0, 4, TChartQuantity::Speed, axis);
    const scene::TChartFrame f = scene::FrameOf(chart, kWidth, kHeight);
    const auto s = [](double t) {
      return t * std::sqrt(1 + 4 * t * t) / 2 + std::asinh(2 * t) / 4;
    };
    for (double t0 : {0.0, 0.5, 1.25, 3.0, 4.0}) {
      const double along = axis == TChartAxis::T ? t0 : s(t0);
      const double x = LineAt(scene::ChartPicture(chart, t0, kWidth, kHeight, {}));
      EXPECT_NEAR(x, f.X(along), 0.05 * (f.right - f.left) / 100) << t0;
      EXPECT_NEAR(scene::TAt(chart, kWidth, kHeight, x), t0, 1e-3) << t0;
    }
    // Outside the range: no line; a column beyond the area is the range's end.
    EXPECT_TRUE(std::isnan(LineAt(scene::ChartPicture(chart, 5, kWidth, kHeight, {}))));
    EXPECT_EQ(scene::TAt(chart, kWidth, kHeight, -40), 0);
    EXPECT_EQ(scene::TAt(chart, kWidth, kHeight, kWidth + 40), 4);
  }
}

TEST(Chart, RangesOfAnySizeAreDrawn) {
  // A range lost in the size of its numbers (steps of 0.8 at 1e16 move by nothing), a large
  // value, no value at all: each a picture, and in finite time.
  const struct {
    const char *x, *y;
    double t1, t2;
  } cases[] = {{"t", "t^2", 1e16, 1e16 + 4},
               {"t", "1e150*t^2", 0, 1},
               {"t", "sqrt(-1-t*t)", 0, 1},
               {"t", "t", -1e-300, 1e-300}};
  for (const auto& c : cases)
    for (TChartAxis axis : {TChartAxis::T, TChartAxis::ArcLength}) {
      const TChart chart = Chart(c.x, c.y, "0", c.t1, c.t2, TChartQuantity::Speed, axis);
      const picture::TVectorPicture p = scene::ChartPicture(chart, c.t1, kWidth, kHeight, {});
      EXPECT_FALSE(p.paths.empty()) << c.x << ", " << c.y;  // the frame at least
      EXPECT_LE(p.texts.size(), 50u) << c.y;
    }
}

TEST(Chart, DrawnIntoABitmap) {
  const TChart chart = Chart("2.8*cos(t)", "2.8*sin(t)", "t", 0, 12.56, TChartQuantity::Curvature);
  raster::TBitmap bitmap;
  scene::DrawPicture(scene::ChartPicture(chart, 6.28, kWidth, kHeight, {}), bitmap, nullptr);
  ASSERT_EQ(bitmap.Width(), kWidth);
  ASSERT_EQ(bitmap.Height(), kHeight);
  const scene::TChartFrame f = scene::FrameOf(chart, kWidth, kHeight);
  // The flat line across the area, and the point's line up it at the middle.
  const int y = static_cast<int>(std::lround(f.Y(2.8 / 8.84)));
  EXPECT_TRUE(bitmap.Pixel(100, y) == kCurve);
  const int x = static_cast<int>(std::lround(f.X(6.28)));
  EXPECT_TRUE(bitmap.Pixel(x, static_cast<int>(f.top) + 5) == kPoint);
  EXPECT_FALSE(bitmap.Pixel(x + 3, static_cast<int>(f.top) + 5) == kPoint);
}

}  // namespace
