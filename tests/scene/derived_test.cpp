// The curves made from a curve, and the osculating sphere, against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graph3d/view3d.h"
#include "scene/curvefile.h"
#include "scene/derived.h"
#include "scene/geometry.h"
#include "scene/scene.h"
#include "scene/sketch.h"

namespace {

using graph3d::TPoint3D;
using scene::TDerived;
using TKind = scene::TWhy::TKind;

// The default sketch's view, whose picture the sampling is refined on.
struct TDefaultView {
  TDefaultView() {
    view.Bitmap.SetWidth(scene::kPictureWidth);
    view.Bitmap.SetHeight(scene::kPictureHeight);
    sampling::TExpressions e;
    scene::ReadSketch(scene::TSketch{}, view, e);
    view.SetWindow(view.X1, view.X2, view.Y1, view.Y2);
    view.SetViewAnyAngle(view.Alpha, view.Beta);
  }
  graph3d::TView3D view;
};

scene::TDerivedSampling Sampled(const sampling::TExpressions& e, std::vector<TDerived> derived,
                                double t1, double t2, double t0, bool refine = true) {
  static TDefaultView v;
  calcul::TCalcul calc;
  return scene::SampleDerived(calc, e, v.view, derived, t1, t2, t0, 100, refine);
}

// (a cos t, a sin t, b t): the centres of curvature lie on the helix of radius b^2/a, across the
// axis from the point, at the same height; for a helix the osculating spheres' centres are the
// same points (rho is constant).
TEST(Derived, HelixEvoluteIsAHelixOfRadiusBSquaredOverA) {
  const double a = 2.8, b = 1;
  for (const TDerived d : {TDerived::Evolute, TDerived::Focal}) {
    const scene::TDerivedSampling s = Sampled({"2.8*cos(t)", "2.8*sin(t)", "t"}, {d}, 0, 12.56, 1);
    ASSERT_EQ(s.curves.size(), 1u);
    ASSERT_EQ(s.curves[0].sampled.pieces.size(), 1u) << scene::DerivedName(d);
    EXPECT_TRUE(s.gaps.empty());
    const auto& points = s.curves[0].sampled.pieces[0];
    const auto& times = s.curves[0].sampled.times[0];
    EXPECT_GT(points.size(), 100u);
    for (size_t k = 0; k < points.size(); ++k) {
      const double t = static_cast<double>(times[k]);
      EXPECT_NEAR(points[k].x, -b * b / a * std::cos(t), 1e-12) << t;
      EXPECT_NEAR(points[k].y, -b * b / a * std::sin(t), 1e-12) << t;
      EXPECT_NEAR(points[k].z, b * t, 1e-12) << t;
    }
  }
}

// The unit circle unwound from t0 = 0: (cos t + t sin t, sin t - t cos t, 0), on both sides of
// t0 and with the string's length measured between the samples.
TEST(Derived, CircleInvoluteFromZero) {
  const scene::TDerivedSampling s =
      Sampled({"cos(t)", "sin(t)", "0"}, {TDerived::Involute}, -3, 6, 0);
  ASSERT_EQ(s.curves[0].sampled.pieces.size(), 1u);
  const auto& points = s.curves[0].sampled.pieces[0];
  const auto& times = s.curves[0].sampled.times[0];
  for (size_t k = 0; k < points.size(); ++k) {
    const double t = static_cast<double>(times[k]);
    EXPECT_NEAR(points[k].x, std::cos(t) + t * std::sin(t), 1e-11) << t;
    EXPECT_NEAR(points[k].y, std::sin(t) - t * std::cos(t), 1e-11) << t;
    EXPECT_EQ(points[k].z, 0) << t;
  }
  // Moving the point moves the involute: from t0 = 1 it touches the circle there.
  const scene::TDerivedSampling moved =
      Sampled({"cos(t)", "sin(t)", "0"}, {TDerived::Involute}, 0, 2, 1, false);
  const auto& p = moved.curves[0].sampled.pieces[0];
  EXPECT_NEAR(p[50].x, std::cos(1.0), 1e-14);
  EXPECT_NEAR(p[50].y, std::sin(1.0), 1e-14);
  EXPECT_NEAR(p[0].x, 1, 1e-12);
  EXPECT_NEAR(p[0].y, 1, 1e-12);  // (cos 0 + 1 sin 0, sin 0 + 1 cos 0): unwound backwards
}

// Where the speed changes along the curve, the string's length between the samples comes from
// the speed and its rate at both: the parabola's s(t) = (t sqrt(1 + t^2) + asinh t) / 2 from
// t0 = 0, in equal steps and refined, and across a kink, where the whole integral is taken.
TEST(Derived, ParabolaInvoluteFollowsTheArcLength) {
  const auto length = [](double t) { return (t * std::sqrt(1 + t * t) + std::asinh(t)) / 2; };
  for (const bool refine : {false, true}) {
    const scene::TDerivedSampling s =
        Sampled({"t", "t^2/2", "0"}, {TDerived::Involute}, -2, 3, 0, refine);
    ASSERT_EQ(s.curves[0].sampled.pieces.size(), 1u);
    const auto& points = s.curves[0].sampled.pieces[0];
    const auto& times = s.curves[0].sampled.times[0];
    for (size_t k = 0; k < points.size(); ++k) {
      const double t = static_cast<double>(times[k]), q = std::sqrt(1 + t * t);
      EXPECT_NEAR(points[k].x, t - length(t) / q, 1e-8) << t << (refine ? " refined" : "");
      EXPECT_NEAR(points[k].y, t * t / 2 - length(t) * t / q, 1e-8) << t;
    }
  }
  // |t - 0.5| has a kink: the involute still unwinds the whole length, 1/2 on each side.
  const scene::TDerivedSampling kinked =
      Sampled({"t", "abs(t-0.5)", "0"}, {TDerived::Involute}, 0, 1, 0, false);
  const auto& last = kinked.curves[0].sampled.pieces.back().back();
  const double s = std::sqrt(2.0);  // the length from 0 to 1
  EXPECT_NEAR(last.x, 1 - s / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(last.y, 0.5 - s / std::sqrt(2.0), 1e-9);
}

// T, N and B of a helix each keep a constant angle with its axis: circles on the unit sphere.
TEST(Derived, HelixIndicatricesAreCirclesOnTheSphere) {
  const double a = 2.8, b = 1, q = std::hypot(a, b);
  const struct {
    TDerived d;
    double height;
  } cases[] = {{TDerived::TangentIndicatrix, b / q},
               {TDerived::NormalIndicatrix, 0},
               {TDerived::BinormalIndicatrix, a / q}};
  for (const auto& c : cases) {
    const scene::TDerivedSampling s =
        Sampled({"2.8*cos(t)", "2.8*sin(t)", "t"}, {c.d}, 0, 12.56, 1);
    ASSERT_EQ(s.curves[0].sampled.pieces.size(), 1u);
    for (const TPoint3D& p : s.curves[0].sampled.pieces[0]) {
      EXPECT_NEAR(std::hypot(p.x, p.y, p.z), 1, 1e-14) << scene::DerivedName(c.d);
      EXPECT_NEAR(p.z, c.height, 1e-14) << scene::DerivedName(c.d);
    }
  }
}

// The osculating sphere: a helix's has the radius of curvature; the twisted cubic's touches the
// curve to third order (|r - c|^2 has no first, second or third derivative at the point), with a
// centre off the circle's.
TEST(Derived, OsculatingSphere) {
  calcul::TCalcul calc;
  const scene::TGeometry helix =
      scene::Geometry(calc, {"2.8*cos(t)", "2.8*sin(t)", "t"}, 2, 0, false);
  ASSERT_TRUE(helix.sphereWhy.Defined());
  EXPECT_NEAR(helix.sphereRadius, 8.84 / 2.8, 1e-13);
  EXPECT_NEAR(helix.sphereCentre.x, helix.curvatureCentre.x, 1e-13);

  for (const double t : {0.5, 1.0, -2.0}) {
    const scene::TGeometry g = scene::Geometry(calc, {"t", "t^2", "t^3"}, t, 0, false);
    ASSERT_TRUE(g.sphereWhy.Defined()) << t;
    const TPoint3D r{t, t * t, t * t * t}, r1{1, 2 * t, 3 * t * t}, r2{0, 2, 6 * t}, r3{0, 0, 6};
    const TPoint3D d = r + g.sphereCentre * -1;
    const double scale = graph3d::Dot(d, d);
    EXPECT_NEAR(graph3d::Dot(d, r1) / scale, 0, 1e-12) << t;
    EXPECT_NEAR((graph3d::Dot(r1, r1) + graph3d::Dot(d, r2)) / scale, 0, 1e-12) << t;
    EXPECT_NEAR((3 * graph3d::Dot(r1, r2) + graph3d::Dot(d, r3)) / scale, 0, 1e-12) << t;
    EXPECT_NEAR(g.sphereRadius, std::sqrt(scale), 1e-12 * g.sphereRadius) << t;
    const TPoint3D off = g.sphereCentre + g.curvatureCentre * -1;
    EXPECT_GT(graph3d::Length(off), 1e-3) << t;
  }
}

// Where each derived curve has no point, and why.
TEST(Derived, WhereEachIsUndefined) {
  const struct {
    TDerived d;
    const char *x, *y, *z;
    double t;
    TKind why;
  } cases[] = {
      {TDerived::Evolute, "t", "2*t", "0", 1, TKind::Straight},  // a line
      {TDerived::NormalIndicatrix, "t", "2*t", "3*t", -4, TKind::Straight},
      {TDerived::BinormalIndicatrix, "t", "t^3", "0", 0, TKind::Straight},  // an inflection
      {TDerived::Focal, "cos(t)", "sin(t)", "0", 1, TKind::Flat},           // a plane curve
      {TDerived::Focal, "cos(t)", "sin(t)", "cos(t)", 2, TKind::Flat},      // a tilted circle
      {TDerived::Focal, "t", "t^2", "0", 0.5, TKind::Flat},
      {TDerived::Involute, "t^2", "t^3", "0", 0, TKind::Stopped},  // a cusp
      {TDerived::TangentIndicatrix, "t^2", "t^3", "t^2", 0, TKind::Stopped},
      {TDerived::Evolute, "sqrt(t)", "t", "0", -1, TKind::Undefined},
      {TDerived::TangentIndicatrix, "abs(t)", "t", "0", 0, TKind::NoDerivative},
  };
  for (const auto& c : cases) {
    calcul::TCalcul calc;
    const scene::TGeometry g = scene::Geometry(calc, {c.x, c.y, c.z}, c.t, 0, false);
    TPoint3D p;
    scene::TWhy why;
    EXPECT_FALSE(scene::DerivedPoint(c.d, g, 0, p, why)) << scene::DerivedName(c.d) << " " << c.x;
    EXPECT_EQ(why.kind, c.why) << scene::DerivedName(c.d) << " " << c.x << " at " << c.t;
  }
}

// Sampled, a stretch without a point is a gap told with why, and an inflection, where the
// evolute runs off to infinity between two samples, breaks it there.
TEST(Derived, GapsAndBreaks) {
  const scene::TDerivedSampling line = Sampled({"t", "t", "t"}, {TDerived::Evolute}, -1, 1, 0);
  EXPECT_TRUE(line.curves[0].sampled.pieces.empty());
  ASSERT_EQ(line.gaps.size(), 1u);
  EXPECT_EQ(line.gaps[0].from, -1);
  EXPECT_EQ(line.gaps[0].to, 1);
  EXPECT_EQ(line.gaps[0].why.kind, TKind::Straight);

  const scene::TDerivedSampling cubic =
      Sampled({"t", "t^3", "0"}, {TDerived::Evolute}, -0.93, 1.07, 0);
  ASSERT_EQ(cubic.curves[0].sampled.pieces.size(), 2u);
  ASSERT_EQ(cubic.gaps.size(), 1u);
  EXPECT_TRUE(cubic.gaps[0].broken);
  EXPECT_NEAR(static_cast<double>(cubic.gaps[0].from), 0, 1e-6);

  // A stop where a sample falls: a gap of one t.
  const scene::TDerivedSampling cusp =
      Sampled({"t^2", "t^3", "0"}, {TDerived::TangentIndicatrix}, 0, 1, 0, false);
  ASSERT_EQ(cusp.gaps.size(), 1u);
  EXPECT_EQ(cusp.gaps[0].from, 0);
  EXPECT_EQ(cusp.gaps[0].to, 0);
  EXPECT_EQ(cusp.gaps[0].why.kind, TKind::Stopped);
}

TEST(Derived, ReadsItsList) {
  const struct {
    const char* text;
    std::vector<TDerived> derived;
    const char* problem;  // none: read
  } cases[] = {
      {"", {}, nullptr},
      {"evolute", {TDerived::Evolute}, nullptr},
      {" involute , evolute", {TDerived::Involute, TDerived::Evolute}, nullptr},
      {"focal,,focal,", {TDerived::Focal}, nullptr},
      {"tangent-indicatrix,normal-indicatrix,binormal-indicatrix",
       {TDerived::TangentIndicatrix, TDerived::NormalIndicatrix, TDerived::BinormalIndicatrix},
       nullptr},
      {"evolute,evolutes", {}, "evolutes"},
      {"Evolute", {}, "Evolute"},
  };
  for (const auto& c : cases) {
    std::vector<TDerived> derived;
    std::string problem;
    EXPECT_EQ(scene::ReadDerived(c.text, derived, problem), c.problem == nullptr) << c.text;
    if (c.problem) {
      EXPECT_EQ(problem, c.problem);
      EXPECT_EQ(scene::WordNotListed(*scene::FindSketchField("derived"), c.text), c.problem);
    } else {
      EXPECT_EQ(derived, c.derived) << c.text;
      EXPECT_EQ(scene::WordNotListed(*scene::FindSketchField("derived"), c.text), "");
    }
  }
}

// A menu's check item adds its curve at the end of the list or takes it out, leaving the other
// words as they were.
TEST(Derived, ToggledInItsList) {
  const struct {
    const char* text;
    TDerived d;
    bool listed;
    const char* toggled;
  } cases[] = {
      {"", TDerived::Evolute, false, "evolute"},
      {"involute", TDerived::Evolute, false, "involute,evolute"},
      {" evolute , involute", TDerived::Evolute, true, "involute"},
      {"evolute,,evolute", TDerived::Evolute, true, ""},
      {"evolutes,focal", TDerived::Evolute, false, "evolutes,focal,evolute"},
      {"tangent-indicatrix", TDerived::NormalIndicatrix, false,
       "tangent-indicatrix,normal-indicatrix"},
      {"binormal-indicatrix", TDerived::BinormalIndicatrix, true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scene::ListsDerived(c.text, c.d), c.listed) << c.text;
    EXPECT_EQ(scene::ToggledDerived(c.text, c.d), c.toggled) << c.text;
    EXPECT_NE(scene::ListsDerived(c.toggled, c.d), c.listed) << c.text;
  }
}

// In a plot: the gaps come back in the result, and a word that is none ends the plot before it
// starts.
TEST(Derived, InAPlot) {
  scene::TSketch sketch;
  sketch.x = "cos(t)";
  sketch.y = "sin(t)";
  sketch.z = "0";
  sketch.derived = "evolute,focal";
  for (const bool adaptive : {false, true}) {
    sketch.adaptive = adaptive ? "on" : "off";
    graph3d::TView3D view;
    view.Bitmap.SetWidth(scene::kPictureWidth);
    view.Bitmap.SetHeight(scene::kPictureHeight);
    sampling::TExpressions e;
    scene::ReadSketch(sketch, view, e);
    calcul::TCalcul calc;
    scene::TProgress progress;
    const scene::TPlotResult result =
        scene::Plot(view, calc, e, progress, scene::PlotOptionsOf(sketch));
    EXPECT_TRUE(result.message.empty()) << result.message;
    ASSERT_EQ(result.derivedGaps.size(), 1u) << adaptive;
    EXPECT_EQ(result.derivedGaps[0].curve, TDerived::Focal);
    EXPECT_EQ(result.derivedGaps[0].why.kind, TKind::Flat);
  }
  sketch.derived = "evolute,evolvent";
  graph3d::TView3D view;
  sampling::TExpressions e;
  scene::ReadSketch(sketch, view, e);
  calcul::TCalcul calc;
  scene::TProgress progress;
  const scene::TPlotResult refused =
      scene::Plot(view, calc, e, progress, scene::PlotOptionsOf(sketch));
  EXPECT_NE(refused.message.find("evolvent"), std::string::npos) << refused.message;
  EXPECT_EQ(progress.step, scene::TProgress::TStep::Reading);
}

// A further curve's derived curves: a field of its own (read from a curve file, its words those
// of the first curve's), drawn for it with its gaps numbered by it; hidden, it takes them along.
TEST(Derived, OfAFurtherCurve) {
  scene::TCurve file;
  std::string error;
  ASSERT_TRUE(
      scene::ParseCurve("spacecurve 1\nx.2 = t\ny.2 = 2*t\nz.2 = 0\n"
                        "derived.2 = evolute, tangent-indicatrix\n",
                        "a.curve", file, error))
      << error;
  EXPECT_EQ(file.sketch.curves[0].derived, "evolute, tangent-indicatrix");
  EXPECT_FALSE(scene::ParseCurve("spacecurve 1\nderived.3 = evolutes\n", "b.curve", file, error));
  EXPECT_NE(error.find("evolutes"), std::string::npos) << error;

  scene::TSketch sketch = file.sketch;
  const auto plot = [](const scene::TSketch& s) {
    graph3d::TView3D view;
    view.Bitmap.SetWidth(scene::kPictureWidth);
    view.Bitmap.SetHeight(scene::kPictureHeight);
    sampling::TExpressions e;
    scene::ReadSketch(s, view, e);
    calcul::TCalcul calc;
    scene::TProgress progress;
    return scene::Plot(view, calc, e, progress, scene::PlotOptionsOf(s));
  };
  // A line: its evolute is nowhere, its tangent indicatrix one point.
  scene::TPlotResult result = plot(sketch);
  EXPECT_TRUE(result.message.empty()) << result.message;
  ASSERT_EQ(result.derivedGaps.size(), 1u);
  EXPECT_EQ(result.derivedGaps[0].number, 2);
  EXPECT_EQ(result.derivedGaps[0].curve, TDerived::Evolute);
  EXPECT_EQ(result.derivedGaps[0].why.kind, TKind::Straight);
  // The first curve's evolute beside it, numbered by its own.
  sketch.derived = "evolute";
  result = plot(sketch);
  ASSERT_EQ(result.derivedGaps.size(), 1u);
  EXPECT_EQ(result.derivedGaps[0].number, 2);
  sketch.x = "t";
  sketch.y = "t";
  result = plot(sketch);
  ASSERT_EQ(result.derivedGaps.size(), 2u);
  EXPECT_EQ(result.derivedGaps[0].number, 1);
  EXPECT_EQ(result.derivedGaps[1].number, 2);
  sketch.curves[0].hidden = "on";
  EXPECT_EQ(plot(sketch).derivedGaps.size(), 1u);
  // A word that is none ends the plot, as the first curve's does.
  sketch.curves[0].hidden = "";
  sketch.curves[0].derived = "evolute,evolvent";
  EXPECT_NE(plot(sketch).message.find("evolvent"), std::string::npos);
}

}  // namespace
