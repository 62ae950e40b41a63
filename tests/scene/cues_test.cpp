// The picture's cues as tables: the ticks a window gets, the colour scales' ends and order,
// the far-to-near order at every crossing of a trefoil, and the arrowheads' directions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graph3d/clip.h"
#include "scene/cues.h"
#include "scene/geometry.h"
#include "scene/scene.h"

namespace {

using graph3d::TPoint3D;

void Prepare(graph3d::TView3D& view, double x1, double x2, double alpha, double beta) {
  view.Bitmap.SetWidth(600);
  view.Bitmap.SetHeight(600);
  view.SetWindow(x1, x2, -4.2 * (x2 - x1) / 14, 9.8 * (x2 - x1) / 14);
  view.SetViewAnyAngle(alpha, beta);
}

TEST(Cues, NiceSteps) {
  const struct {
    double least, step;
  } cases[] = {{1, 1},       {1.01, 2}, {1.9, 2},     {2, 2},         {2.1, 5},
               {4.9, 5},     {5.1, 10}, {0.03, 0.05}, {0.0101, 0.02}, {300, 500},
               {1e-7, 1e-7}, {0, 0},    {-1, 0},      {NAN, 0},       {INFINITY, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(cues::NiceStep(c.least), c.step) << c.least;
}

TEST(Cues, TicksFollowTheWindow) {
  const struct {
    double x1, x2;
    std::vector<double> xTicks, zTicks;
  } cases[] = {
      // The default window: 2 apart on x (about 43 pixels a unit, foreshortened), 2 on z.
      {-7, 7, {2, 4}, {2, 4, 6, 8, 10}},
      // Ten times wider: 20 apart is more than the axes' length.
      {-70, 70, {}, {}},
      // Closer: finer steps, and only what is on the picture.
      {-1.5, 1.5, {0.5, 1, 1.5, 2}, {0.5, 1, 1.5, 2}},
  };
  for (const auto& c : cases) {
    graph3d::TView3D view;
    Prepare(view, c.x1, c.x2, 30, 30);
    EXPECT_EQ(cues::Ticks(view, {1, 0, 0}, 5, 45), c.xTicks) << c.x1;
    EXPECT_EQ(cues::Ticks(view, {0, 0, 1}, 10, 45), c.zTicks) << c.x1;
  }
  const struct {
    double value, step;
    const char* text;
  } texts[] = {{2, 2, "2"},          {0.5, 0.5, "0.5"}, {0.30000000000000004, 0.1, "0.3"},
               {1.25, 0.05, "1.25"}, {20, 10, "20"},    {0.002, 0.001, "0.002"}};
  for (const auto& t : texts) EXPECT_EQ(cues::TickText(t.value, t.step), t.text) << t.value;
}

TEST(Cues, ColourScales) {
  // The ends exactly; outside, the nearer end; in between, 64 steps.
  EXPECT_EQ(cues::AlongT(0), (raster::TColor{68, 1, 84}));
  EXPECT_EQ(cues::AlongT(1), (raster::TColor{253, 231, 37}));
  EXPECT_EQ(cues::AlongT(-3), cues::AlongT(0));
  EXPECT_EQ(cues::AlongT(NAN), cues::AlongT(0));
  EXPECT_EQ(cues::ByDepth(1), (raster::TColor{140, 0, 0}));
  EXPECT_EQ(cues::ByDepth(0), (raster::TColor{255, 205, 205}));
  const auto light = [](raster::TColor c) {
    return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
  };
  std::vector<raster::TColor> alongT, byDepth;
  for (int k = 0; k <= 1000; ++k) {
    const double s = k / 1000.0;
    if (alongT.empty() || !(alongT.back() == cues::AlongT(s))) alongT.push_back(cues::AlongT(s));
    if (byDepth.empty() || !(byDepth.back() == cues::ByDepth(s)))
      byDepth.push_back(cues::ByDepth(s));
  }
  EXPECT_EQ(alongT.size(), static_cast<size_t>(cues::kScaleSteps));
  EXPECT_EQ(byDepth.size(), static_cast<size_t>(cues::kScaleSteps));
  // Lighter along t, darker toward the viewer, step by step.
  for (size_t k = 1; k < alongT.size(); ++k) EXPECT_GT(light(alongT[k]), light(alongT[k - 1]));
  for (size_t k = 1; k < byDepth.size(); ++k) EXPECT_LT(light(byDepth[k]), light(byDepth[k - 1]));
}

// Where the pictures of segments a-b and c-d cross: the shares along each.
bool Crossing(const graph3d::TView3D& v, const TPoint3D& a, const TPoint3D& b, const TPoint3D& c,
              const TPoint3D& d, double& s, double& t) {
  double p[4][2];
  v.ProjectPoint(a, p[0]);
  v.ProjectPoint(b, p[1]);
  v.ProjectPoint(c, p[2]);
  v.ProjectPoint(d, p[3]);
  const double rx = p[1][0] - p[0][0], ry = p[1][1] - p[0][1];
  const double qx = p[3][0] - p[2][0], qy = p[3][1] - p[2][1];
  const double den = rx * qy - ry * qx;
  if (den == 0) return false;
  const double ex = p[2][0] - p[0][0], ey = p[2][1] - p[0][1];
  s = (ex * qy - ey * qx) / den;
  t = (ex * ry - ey * rx) / den;
  return s > 0 && s < 1 && t > 0 && t < 1;
}

TEST(Cues, FarToNearAtEveryCrossingOfATrefoil) {
  std::vector<TPoint3D> trefoil;
  for (int k = 0; k <= 400; ++k) {
    const double t = 2 * M_PI * k / 400;
    trefoil.push_back(
        {std::sin(t) + 2 * std::sin(2 * t), std::cos(t) - 2 * std::cos(2 * t), -std::sin(3 * t)});
  }
  const std::vector<TPoint3D> points = trefoil;
  for (const auto& [alpha, beta] :
       {std::pair{30.0, 30.0}, {0.1, 89.9}, {125.0, 10.0}, {250.0, 60.0}}) {
    graph3d::TView3D view;
    Prepare(view, -4, 4, alpha, beta);
    std::vector<cues::TSegment3D> segments;
    for (size_t k = 0; k + 1 < points.size(); ++k) segments.push_back({points[k], points[k + 1]});
    const std::vector<int> order = cues::FarToNear(view, segments);
    ASSERT_EQ(order.size(), points.size() - 1);
    std::vector<int> drawnAt(order.size());
    for (size_t k = 0; k < order.size(); ++k) drawnAt[order[k]] = static_cast<int>(k);
    int crossings = 0;
    for (size_t i = 0; i < order.size(); ++i)
      for (size_t j = i + 2; j < order.size(); ++j) {
        double s = 0, t = 0;
        if (!Crossing(view, points[i], points[i + 1], points[j], points[j + 1], s, t)) continue;
        const auto at = [](const TPoint3D& a, const TPoint3D& b, double u) {
          return TPoint3D{a.x + u * (b.x - a.x), a.y + u * (b.y - a.y), a.z + u * (b.z - a.z)};
        };
        const double ni = cues::Nearness(view, at(points[i], points[i + 1], s));
        const double nj = cues::Nearness(view, at(points[j], points[j + 1], t));
        if (std::fabs(ni - nj) < 1e-9) continue;  // touching, not crossing
        ++crossings;
        EXPECT_EQ(ni > nj, drawnAt[i] > drawnAt[j])
            << "view " << alpha << "," << beta << ": segments " << i << " and " << j;
      }
    EXPECT_GE(crossings, 3) << "view " << alpha << "," << beta;
  }
  // Nearer is toward the eye: seen from above, the higher point.
  graph3d::TView3D above;
  Prepare(above, -4, 4, 30, 60);
  EXPECT_GT(cues::Nearness(above, {0, 0, 1}), cues::Nearness(above, {0, 0, 0}));
}

TEST(Cues, ArrowsPointAlongIncreasingT) {
  const sampling::TExpressions e{"sin(t)+2*sin(2*t)", "cos(t)-2*cos(2*t)", "-sin(3*t)"};
  graph3d::TView3D view;
  Prepare(view, -4, 4, 30, 30);
  calcul::TCalcul calc;
  std::vector<TPoint3D> points;
  std::vector<long double> times;
  for (int k = 0; k <= 2000; ++k) {
    const double t = 6.28 * k / 2000;
    const scene::TGeometry g = scene::Geometry(calc, e, t, 0, false);
    points.push_back(g.point);
    times.push_back(t);
  }
  const std::vector<cues::TArrow> arrows = cues::ArrowsAlong(view, points, times, 90);
  ASSERT_GE(arrows.size(), 10u);
  for (size_t k = 0; k < arrows.size(); ++k) {
    const cues::TArrow& a = arrows[k];
    // r'(t) on the picture: y grows downward there.
    const scene::TGeometry g = scene::Geometry(calc, e, a.t, 0, false);
    double uv[2];
    view.ProjectPoint(g.tangent, uv);
    const double px = uv[0] * view.ScaleX, py = -uv[1] * view.ScaleY, length = std::hypot(px, py);
    const double cosine = (px * a.direction.x + py * a.direction.y) / length;
    EXPECT_GT(cosine, std::cos(2 * M_PI / 180)) << "arrow " << k << " at t = " << a.t;
    if (k > 0) {
      EXPECT_GT(a.t, arrows[k - 1].t);
    }
  }
  // Off the picture, none; and a curve that runs far beyond it costs no more arrows.
  const std::vector<TPoint3D> far{{0, 0, 0}, {1e12, 0, 0}};
  const std::vector<long double> farTimes{0, 1};
  EXPECT_LT(cues::ArrowsAlong(view, far, farTimes, 90).size(), 10u);
}

}  // namespace
