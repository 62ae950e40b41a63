// Adaptive sampling against the true curve: a suite of stiff curves, each refined on the
// default picture and held against the curve evaluated at a dense grid of t. Nothing drawn lies
// more than a pixel from the true curve, nothing of the true curve inside the picture lies more
// than a pixel from the drawing, and no segment crosses a pole.
#include "scene/adaptive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graph3d/clip.h"
#include "scene/curvefile.h"
#include "scene/scene.h"

namespace {

using graph3d::TPoint3D;

struct TPixel {
  double x, y;
};

// Points within a pixel of each other, found through a grid of cells a pixel wide.
class TNearby {
 public:
  void Add(TPixel p) { cells_[Key(p.x, p.y)].push_back(p); }
  double Distance(TPixel p) const {
    double best = 1e9;
    const long cx = Cell(p.x), cy = Cell(p.y);
    for (long dx = -2; dx <= 2; ++dx)
      for (long dy = -2; dy <= 2; ++dy) {
        const auto it = cells_.find({cx + dx, cy + dy});
        if (it == cells_.end()) continue;
        for (const TPixel& q : it->second) best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
      }
    return best;
  }

 private:
  static long Cell(double v) { return static_cast<long>(std::floor(v)); }
  static std::pair<long, long> Key(double x, double y) { return {Cell(x), Cell(y)}; }
  std::map<std::pair<long, long>, std::vector<TPixel>> cells_;
};

double SegmentDistance(TPixel p, TPixel a, TPixel b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  const double s =
      length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  return std::hypot(p.x - (a.x + s * dx), p.y - (a.y + s * dy));
}

class AdaptiveTest : public ::testing::Test {
 protected:
  AdaptiveTest() {
    view.Bitmap.SetWidth(600);
    view.Bitmap.SetHeight(600);
    view.SetWindow(-7, 7, -4.2, 9.8);
    view.SetView(30, 30);
  }
  TPixel Pixel(const TPoint3D& p) const {
    double uv[2];
    view.ProjectPoint(p, uv);
    return {view.ScaleX * uv[0] + view.OriginX, view.OriginY - view.ScaleY * uv[1]};
  }
  bool Inside(TPixel p) const { return p.x >= 0 && p.x <= 600 && p.y >= 0 && p.y <= 600; }
  // A polyline's points every quarter pixel, inside the picture (widened by two pixels).
  void Trace(const std::vector<TPixel>& line, TNearby& into) const {
    for (size_t k = 0; k + 1 < line.size(); ++k) {
      const TPixel whole_a = line[k], whole_b = line[k + 1];
      double t0, t1;
      if (!graph3d::ClipShare(whole_a.x, whole_a.y, whole_b.x, whole_b.y, -2, -2, 602, 602, t0, t1))
        continue;
      const double dx = whole_b.x - whole_a.x, dy = whole_b.y - whole_a.y;
      const TPixel a{whole_a.x + t0 * dx, whole_a.y + t0 * dy};
      const TPixel b{whole_a.x + t1 * dx, whole_a.y + t1 * dy};
      const int n = static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) * 4) + 1;
      for (int i = 0; i <= n; ++i) into.Add({a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n});
    }
  }
  // The true curve at t; false where an expression fails there.
  bool TrueAt(const sampling::TExpressions& e, double t, TPoint3D& p) {
    calc.VarT = t;
    std::string mx, my, mz;
    calc.Evaluate(e.x, p.x, mx);
    calc.Evaluate(e.y, p.y, my);
    calc.Evaluate(e.z, p.z, mz);
    return mx.empty() && my.empty() && mz.empty();
  }
  graph3d::TView3D view;
  calcul::TCalcul calc;
};

TEST_F(AdaptiveTest, StiffCurvesAreDrawnToThePixel) {
  const struct {
    const char *name, *x, *y, *z;
    double t1, t2;
  } suite[] = {
      {"torus knot", "(2+cos(7*t))*cos(3*t)", "(2+cos(7*t))*sin(3*t)", "sin(7*t)", 0, 6.2832},
      {"trefoil", "sin(t)+2*sin(2*t)", "cos(t)-2*cos(2*t)", "-sin(3*t)", 0, 6.2832},
      {"helix of 10 turns", "2.8*cos(t)", "2.8*sin(t)", "t/8", 0, 62.832},
      {"Lissajous (3, 4, 5)", "3*sin(3*t)", "3*sin(4*t)", "3*sin(5*t)", 0, 6.2832},
      {"sin(1/t)", "4*t", "sin(1/t)", "4*t", 0.05, 1},
      {"pole of 1/t", "1/t", "t", "1", -2.01, 2},
      {"ln(t-1)", "ln(t-1)", "t", "1", 0, 5},
  };
  for (const auto& c : suite) {
    SCOPED_TRACE(c.name);
    const sampling::TExpressions e{c.x, c.y, c.z};
    const adaptive::TSampled s = adaptive::Sample(calc, e, view, c.t1, c.t2, 100, true);
    EXPECT_LE(s.evaluations, adaptive::kMaxSamples + 200);
    TNearby drawn;
    for (const auto& piece : s.pieces) {
      std::vector<TPixel> line;
      for (const TPoint3D& p : piece) line.push_back(Pixel(p));
      Trace(line, drawn);
      // No segment across the pole: 1/t's two branches lie far apart on either side of it.
      for (size_t k = 0; k + 1 < piece.size(); ++k)
        EXPECT_FALSE(piece[k].x * piece[k + 1].x < 0 && std::fabs(piece[k].x) > 3 &&
                     std::fabs(piece[k + 1].x) > 3)
            << "a segment across the pole at x = " << piece[k].x;
    }
    // The true curve at 20,000 values of t, as runs where it is defined.
    std::vector<TPixel> run;
    const int dense = 20000;
    for (int k = 0; k <= dense; ++k) {
      TPoint3D p;
      const bool evaluated = TrueAt(e, c.t1 + (c.t2 - c.t1) * k / dense, p);
      const TPixel q = Pixel(p);
      const bool defined = evaluated && std::fabs(q.x) < 1e5 && std::fabs(q.y) < 1e5;
      if (defined) run.push_back(q);
      if ((!defined || k == dense) && !run.empty()) {
        // The dense run's points each lie within a pixel of the drawing.
        for (const TPixel& q2 : run) {
          if (Inside(q2)) {
            EXPECT_LE(drawn.Distance(q2), 1.0) << "true point at " << q2.x << "," << q2.y;
          }
        }
        run.clear();
      }
    }
    // And each drawn segment keeps within a pixel of the true curve between its two values of
    // t, where that is inside the picture.
    for (size_t i = 0; i < s.pieces.size(); ++i)
      for (size_t k = 0; k + 1 < s.pieces[i].size(); ++k) {
        const TPixel a = Pixel(s.pieces[i][k]), b = Pixel(s.pieces[i][k + 1]);
        const long double ta = s.times[i][k], tb = s.times[i][k + 1];
        for (int j = 1; j < 8; ++j) {
          TPoint3D p;
          TrueAt(e, static_cast<double>(ta + (tb - ta) * j / 8), p);
          const TPixel q = Pixel(p);
          if (!Inside(q)) continue;
          EXPECT_LE(SegmentDistance(q, a, b), 1.0) << "at t = " << static_cast<double>(ta);
        }
      }
  }
}

// Sharp turns that fall between samples, narrow stretches where the curve is undefined and
// poles, each held against the true curve sampled densely: every true point inside the picture
// within a pixel of the drawing, no segment across a gap or a pole, and every gap and pole named.
TEST_F(AdaptiveTest, HairpinsGapsAndPolesAreNeitherCutNorJoined) {
  struct TCase {
    const char *name, *x, *y, *z;
    double t1, t2;
    double x1, x2, y1;
    int alpha, beta;
    double at = 0, width = 0;                     // a gap of this width about `at` (none: width 0)
    bool pole = false;                            // a pole of x at `at`
    std::vector<adaptive::TUndefined> told = {};  // else what is told, in order
  };
  const std::vector<adaptive::TUndefined> poleAndEnd = {{'x', -1.1824L, -1.1824L, "", true},
                                                        {'y', -0.51L, 4.36L, "", false}};
  const std::vector<adaptive::TUndefined> startAndPole = {{'z', -0.99L, 2.67L, "", false},
                                                          {'y', 3.0353L, 3.0353L, "", true}};
  // Between two samples of the first equal steps (a hundred of them).
  const double between = 0.5 + 37;
  std::vector<TCase> cases = {
      {"a tip the middle misses", "(-1.64)*cos(40*t+0.28)+2.22*cos(3*t+2.8)",
       "(-0.58)*sin(3*t+2.69)", "0.5*cos(1*t+2.53)", 0.06, 7.17, -2.71, 2.7, -2.7, 326, 55},
      {"a gap of 0.02", "cos(t)", "sqr(sqrt(sqr(t-1.74)-0.0001))+sin(2*t)", "t/3", 0, 5, -2, 2, -2,
       30, 30, 1.74, 0.02},
      {"hairpins of 80", "cos(80*t)+t/3", "sin(3*t)", "0", 0, 6, -3, 3, -3, 30, 30},
      {"hairpins of 160", "2*cos(160*t)*sin(t)", "cos(t)", "t/4", 0, 6, -3, 3, -3, 20, 60},
      {"a pole", "1/(t-0.3712)", "t", "0", 0, 1, -4, 4, -4, 30, 30, 0.3712, 0, true},
      {"a pole of tan", "tan(t)", "t/2", "0", 0, 3, -4, 4, -4, 30, 30, 1.5707963267948966, 0, true},
      // A logarithm that runs down to its threshold, on the picture, in the last billionth of t
      // before the end of its stretch; beside a pole.
      {"a pole and a logarithm's end", "0.65/(t-(-1.1824))", "ln((-0.51)-t)",
       "1.68*cos(3*t+0.69)+2.45*sin(3*t+1.38)+0.97*t", -2.38, 4.36, -12.35, 12.23, -14.58, 251, 34,
       0, 0, false, poleAndEnd},
      {"a logarithm's start and a pole",
       "1.35*sin(3*t+0.91)+(-1.83)*sin(6*t+2.73)+(-0.66)*sin(3*t+1.28)+0.31*t", "0.55/(t-3.0353)",
       "ln(t-2.67)+0.57*sin(2*t+2.14)", -0.99, 5.26, -8.0, 7.65, -8.62, 346, 58, 0, 0, false,
       startAndPole},
  };
  const size_t written = cases.size();
  for (const double share : {1e-2, 1e-3, 1e-4, 1e-5}) {
    const double at = 5.0 * between / 100, half = 5.0 * share / 2;
    // The expressions take no exponent: the square written out in full.
    char y[96];
    std::snprintf(y, sizeof y, "sqr(sqrt(sqr(t-%.6f)-%.16f))+sin(2*t)", at, half * half);
    cases.push_back({"", "cos(t)", nullptr, "t/3", 0, 5, -2, 2, -2, 30, 30, at, 2 * half});
    cases.back().y = strdup(y);
  }
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.y);
    view.SetWindow(c.x1, c.x2, c.y1, c.y1 + (c.x2 - c.x1));
    view.SetView(c.alpha, c.beta);
    const sampling::TExpressions e{c.x, c.y, c.z};
    const adaptive::TSampled s = adaptive::Sample(calc, e, view, c.t1, c.t2, 100, true);
    TNearby drawn;
    for (size_t i = 0; i < s.pieces.size(); ++i) {
      std::vector<TPixel> line;
      for (const TPoint3D& p : s.pieces[i]) line.push_back(Pixel(p));
      Trace(line, drawn);
      for (size_t k = 0; k + 1 < s.times[i].size(); ++k) {
        const double ta = static_cast<double>(s.times[i][k]);
        const double tb = static_cast<double>(s.times[i][k + 1]);
        if (c.width > 0 || c.pole) {
          EXPECT_FALSE(ta < c.at && tb > c.at) << "a segment across t = " << c.at;
        }
        // Each drawn segment keeps within a pixel of the true curve between its ends.
        for (int j = 1; j < 8; ++j) {
          TPoint3D p;
          if (!TrueAt(e, ta + (tb - ta) * j / 8, p)) {
            ADD_FAILURE() << "a segment across an undefined t = " << ta + (tb - ta) * j / 8;
            continue;
          }
          const TPixel q = Pixel(p);
          if (!Inside(q)) continue;
          const double off = SegmentDistance(q, line[k], line[k + 1]);
          EXPECT_LE(off, 1.0) << "the segment from t = " << ta << " to " << tb << " lies " << off
                              << " px from the curve";
        }
      }
    }
    // Evenly, and ever closer to each end of what is told: a curve can run a long way on the
    // picture in the last billionth of t before a stretch where it is undefined.
    const int dense = 100000;
    std::vector<double> ts;
    for (int k = 0; k <= dense; ++k) ts.push_back(c.t1 + (c.t2 - c.t1) * k / dense);
    for (const adaptive::TUndefined& u : s.undefined)
      for (const long double end : {u.from, u.to})
        for (int k = 10; k <= 130; ++k)
          for (const double side : {-1.0, 1.0})
            ts.push_back(static_cast<double>(end) + side * std::pow(10.0, -k / 10.0));
    int inside = 0, missed = 0;
    for (const double t : ts) {
      TPoint3D p;
      if (t < c.t1 || t > c.t2 || !TrueAt(e, t, p)) continue;
      const TPixel q = Pixel(p);
      if (!Inside(q)) continue;
      ++inside;
      if (drawn.Distance(q) > 1.0) {
        if (++missed <= 3)
          ADD_FAILURE() << "true point at t = " << t << " lies " << drawn.Distance(q)
                        << " px from the drawing";
      }
    }
    EXPECT_GT(inside, dense / 10);
    EXPECT_EQ(missed, 0);
    // Named: the gap as undefined about its place, the pole as running off there.
    if (c.width > 0) {
      const bool named = std::any_of(s.undefined.begin(), s.undefined.end(), [&c](const auto& u) {
        return !u.pole && u.expression == 'y' && u.from <= c.at && u.to >= c.at &&
               u.from >= c.at - c.width && u.to <= c.at + c.width;
      });
      EXPECT_TRUE(named);
    } else if (c.pole) {
      ASSERT_EQ(s.undefined.size(), 1u);
      EXPECT_TRUE(s.undefined[0].pole);
      EXPECT_EQ(s.undefined[0].expression, 'x');
      EXPECT_NEAR(static_cast<double>(s.undefined[0].from), c.at, 1e-6);
    } else {
      ASSERT_EQ(s.undefined.size(), c.told.size());
      for (size_t k = 0; k < c.told.size(); ++k) {
        const adaptive::TUndefined &u = s.undefined[k], &told = c.told[k];
        EXPECT_EQ(u.expression, told.expression);
        EXPECT_EQ(u.pole, told.pole);
        EXPECT_NEAR(static_cast<double>(u.from), static_cast<double>(told.from), 1e-6);
        EXPECT_NEAR(static_cast<double>(u.to), static_cast<double>(told.to), 1e-6);
      }
    }
  }
  for (size_t k = written; k < cases.size(); ++k) free(const_cast<char*>(cases[k].y));
}

// What a plot leaves out is told: ln(t-1) from 0 is undefined up to t = 1, its arc has no end,
// and the plot goes on; with nothing at all to draw it is the error it always was.
TEST_F(AdaptiveTest, UndefinedStretchesAreToldNotFailed) {
  view.X1 = -7, view.X2 = 7, view.Y1 = -4.2, view.Y2 = 9.8;
  view.T1 = 0, view.T2 = 5, view.Alpha = 30, view.Beta = 30;
  scene::TProgress progress;
  scene::TPlotResult r = scene::Plot(view, calc, {"ln(t-1)", "t", "1"}, progress, {true});
  EXPECT_EQ(r.message, "");
  ASSERT_EQ(r.undefined.size(), 1u);
  EXPECT_EQ(r.undefined[0].expression, 'x');
  EXPECT_EQ(r.undefined[0].from, 0);
  // LN refuses arguments up to 1e-10: the stretch ends at 1 within the bisection's reach.
  EXPECT_NEAR(static_cast<double>(r.undefined[0].to), 1, 1e-6);
  using TPart = scene::TPlotResult::TPart;
  EXPECT_EQ(r.leftOut, (std::vector<TPart>{TPart::Arc, TPart::RadiusAndGuide}));
  // Where only z is undefined at the arc's end, the radius is drawn and the guide alone is left
  // out, and the note says just that.
  r = scene::Plot(view, calc, {"2.8*cos(t)", "2.8*sin(t)", "ln(t-5)"}, progress, {true});
  EXPECT_EQ(r.leftOut, (std::vector<TPart>{TPart::Guide, TPart::Curve}));
  int radius = 0;
  for (int y = 0; y < view.Bitmap.Height(); ++y)
    for (int x = 0; x < view.Bitmap.Width(); ++x)
      radius += view.Bitmap.Pixel(x, y) == raster::TColor{0, 200, 0};
  EXPECT_GT(radius, 10);
  r = scene::Plot(view, calc, {"ln(0)", "t", "1"}, progress, {true});
  EXPECT_EQ(r.message, "Záporný argument logaritmu");
  EXPECT_EQ(r.expression, 'x');
  // Without the option, the same text is the error box at the first sample, as ever.
  r = scene::Plot(view, calc, {"ln(t-1)", "t", "1"}, progress);
  EXPECT_EQ(r.message, "Záporný argument logaritmu");
  EXPECT_TRUE(r.undefined.empty());
  // An arc that ends far beyond the picture: its radius is cut as the curve is, and drawn.
  scene::TPlotOptions far{true};
  far.t0 = 0.5;
  r = scene::Plot(view, calc, {"exp(700*t)", "2.8*sin(t)", "t"}, progress, far);
  EXPECT_EQ(r.message, "");
  EXPECT_FALSE(r.unproven);
  radius = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x) radius += view.Bitmap.Pixel(x, y) == raster::TColor{0, 200, 0};
  EXPECT_GT(radius, 100);
}

// Refinement stops at its samples; what it could not prove by then is said.
TEST_F(AdaptiveTest, RunningOutOfSamplesIsTold) {
  const struct {
    const char *x, *y;
    bool unproven;
  } cases[] = {
      {"2.8*cos(t)", "2.8*sin(t)", false},
      {"2*sin(3000*t)", "2*cos(3000*t)", true},  // 6,000 turns, each some 30 samples
  };
  for (const auto& c : cases) {
    const adaptive::TSampled s = adaptive::Sample(calc, {c.x, c.y, "t"}, view, 0, 12.56, 100, true);
    EXPECT_EQ(s.unproven, c.unproven) << c.x;
    EXPECT_EQ(s.evaluations >= adaptive::kMaxSamples, c.unproven) << c.x;
  }
}

// An example drawn in the text's 100 equal steps looks like its curve: no chord strays more
// than a pixel from the curve between its ends. One that would opens refined.
TEST(Examples, InEqualStepsOnlyWhereTheChordsKeepToTheCurve) {
  const char* const names[] = {"conical-spiral", "helix",         "lissajous", "loxodrome",
                               "torus-knot",     "twisted-cubic", "trefoil",   "viviani"};
  int refined = 0;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    scene::TCurve curve;
    std::string error;
    ASSERT_TRUE(scene::ReadCurveFile(
        std::string(SPACECURVE_SOURCE_DIR "/examples/") + name + ".curve", curve, error))
        << error;
    graph3d::TView3D view;
    view.Bitmap.SetWidth(600);
    view.Bitmap.SetHeight(600);
    sampling::TExpressions e;
    scene::ReadSketch(curve.sketch, view, e);
    ASSERT_TRUE(scene::FollowY2(curve.sketch, 600, view));
    view.SetWindow(view.X1, view.X2, view.Y1, view.Y2);
    view.SetView(view.Alpha, view.Beta);
    calcul::TCalcul calc;
    const auto pixel = [&](double t) {
      calc.VarT = t;
      TPoint3D p;
      std::string message;
      calc.Evaluate(e.x, p.x, message);
      calc.Evaluate(e.y, p.y, message);
      calc.Evaluate(e.z, p.z, message);
      EXPECT_EQ(message, "");
      const picture::TPointF at = view.Camera().Point(p);
      return TPixel{at.x, at.y};
    };
    const double dt = sampling::Step(view.T1, view.T2);
    double worst = 0;
    for (int k = 0; k < 100; ++k) {
      const double a = view.T1 + k * dt;
      const TPixel from = pixel(a), to = pixel(a + dt);
      for (int j = 1; j < 16; ++j)
        worst = std::max(worst, SegmentDistance(pixel(a + dt * j / 16), from, to));
    }
    if (scene::IsOn(curve.sketch.adaptive)) {
      ++refined;
      EXPECT_GT(worst, 1.0) << "refined, though the equal steps would do";
    } else {
      EXPECT_LE(worst, 1.0) << "a chord strays " << worst << " px from its curve";
    }
  }
  EXPECT_GT(refined, 0);
}

}  // namespace
