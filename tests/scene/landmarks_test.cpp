// Special points: curves whose special points are known exactly, each found in a narrow bracket
// that holds the exact t, of the right kind, and nothing else claimed; a constant told as
// constant; a crossing with its front strand; a kink told as unresolved.
#include "scene/landmarks.h"

#include "scene/curvefile.h"
#include "scene/sketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using scene::TSpecialPoint;
using TKind = TSpecialPoint::TKind;

struct Known {
  TKind kind;
  double t;
};
struct Curve {
  const char *x, *y, *z;
  double t1, t2;
  std::vector<Known> known;  // every point the curve has of these kinds
  std::vector<TKind> kinds;  // the kinds `known` lists all of
};

std::vector<TSpecialPoint> PointsOf(const char* x, const char* y, const char* z, double t1,
                                    double t2, const graph3d::TCamera* camera = nullptr) {
  calcul::TCalcul calc;
  return scene::SpecialPoints(calc, {x, y, z}, t1, t2, camera);
}

std::string Told(const std::vector<TSpecialPoint>& points) {
  std::string text;
  for (const TSpecialPoint& p : points) text += scene::SpecialPointLine(p) + "\n";
  return text;
}

const double kPi = std::acos(-1.0);

TEST(SpecialPoints, KnownCurves) {
  const std::vector<TKind> bending = {TKind::Stationary, TKind::Inflection,   TKind::ZeroTorsion,
                                      TKind::Vertex,     TKind::CurvatureMax, TKind::CurvatureMin};
  const Curve kCurves[] = {
      // Flat at 0 in its torsion, and bent most there.
      {"t",
       "t^2",
       "t^4",
       -1,
       1,
       {{TKind::ZeroTorsion, 0}, {TKind::CurvatureMax, 0}},
       {TKind::Stationary, TKind::Inflection, TKind::ZeroTorsion, TKind::CurvatureMax}},
      // A cusp: r' = 0 at 0, and nothing told of its bending there.
      {"t^2", "t^3", "t^4", -1, 1, {{TKind::Stationary, 0}}, bending},
      // Straight for an instant at 0, bent most at ±0.4276 (not checked here).
      {"t",
       "t^3",
       "t^5",
       -1,
       1,
       {{TKind::Inflection, 0}},
       {TKind::Stationary, TKind::Inflection, TKind::ZeroTorsion}},
      // An elliptic helix bends most over the long axis, least over the short one.
      {"3*cos(t)",
       "2*sin(t)",
       "t",
       -1,
       7,
       {{TKind::CurvatureMax, 0},
        {TKind::CurvatureMin, kPi / 2},
        {TKind::CurvatureMax, kPi},
        {TKind::CurvatureMin, 3 * kPi / 2},
        {TKind::CurvatureMax, 2 * kPi}},
       bending},
      // The same with its long axis along y, moved off 0.
      {"2*sin(t-1)",
       "3*cos(t-1)",
       "0.5*t",
       0,
       5,
       {{TKind::CurvatureMax, 1},
        {TKind::CurvatureMin, 1 + kPi / 2},
        {TKind::CurvatureMax, 1 + kPi}},
       bending},
  };
  for (const Curve& c : kCurves) {
    const std::vector<TSpecialPoint> points = PointsOf(c.x, c.y, c.z, c.t1, c.t2);
    const std::string told = Told(points);
    const std::string name = std::string(c.x) + ", " + c.y + ", " + c.z + ":\n" + told;
    for (const Known& k : c.known) {
      bool found = false;
      for (const TSpecialPoint& p : points)
        if (p.kind == k.kind && p.lo <= k.t && k.t <= p.hi) {
          found = true;
          // Narrowed far below a millionth of the range, told at a number in the bracket.
          EXPECT_LE(p.hi - p.lo, 1e-6 * (c.t2 - c.t1)) << name;
          EXPECT_TRUE(p.lo <= p.t && p.t <= p.hi) << name;
          if (k.t == 0) {
            EXPECT_EQ(p.t, 0) << name;
          }
        }
      EXPECT_TRUE(found) << scene::SpecialKindName(k.kind) << " at " << k.t << " of " << name;
    }
    // Nothing more of the kinds listed, and nothing left undecided.
    for (const TSpecialPoint& p : points) {
      EXPECT_NE(p.kind, TKind::Unresolved) << name;
      bool listed = false, known = false;
      for (TKind kind : c.kinds) listed = listed || kind == p.kind;
      for (const Known& k : c.known)
        known = known || (k.kind == p.kind && p.lo <= k.t && k.t <= p.hi);
      EXPECT_TRUE(!listed || known) << "extra " << scene::SpecialKindName(p.kind) << " of " << name;
    }
  }
}

TEST(SpecialPoints, ConstantCurvatureAndTorsion) {
  // A helix of radius a and pitch 2πb: curvature a / (a² + b²), torsion b / (a² + b²).
  const std::vector<TSpecialPoint> points = PointsOf("2*cos(t)", "2*sin(t)", "t/2", 0, 12.56);
  int constants = 0;
  for (const TSpecialPoint& p : points) {
    EXPECT_NE(p.kind, TKind::CurvatureMax);
    EXPECT_NE(p.kind, TKind::CurvatureMin);
    EXPECT_NE(p.kind, TKind::TorsionMax);
    EXPECT_NE(p.kind, TKind::TorsionMin);
    EXPECT_NE(p.kind, TKind::Unresolved);
    if (p.kind == TKind::ConstantCurvature || p.kind == TKind::ConstantTorsion) {
      ++constants;
      EXPECT_EQ(p.lo, 0);
      EXPECT_EQ(p.hi, 12.56);
      EXPECT_NEAR(p.value, p.kind == TKind::ConstantCurvature ? 2 / 4.25 : 0.5 / 4.25, 1e-12);
      EXPECT_EQ(
          scene::SpecialPointLine(p).substr(0, p.kind == TKind::ConstantCurvature ? 21 : 19),
          p.kind == TKind::ConstantCurvature ? "constant-curvature\t-\t" : "constant-torsion\t-\t");
    }
  }
  EXPECT_EQ(constants, 2) << Told(points);
  // A plane curve's torsion is 0 throughout: constant, not a zero at every t.
  for (const TSpecialPoint& p : PointsOf("t", "t^2", "0", -1, 1)) {
    EXPECT_NE(p.kind, TKind::ZeroTorsion);
    EXPECT_NE(p.kind, TKind::Unresolved);
  }
}

// The nodal cubic seen from above crosses itself at t = -1 and 1, where z is -1 and 1: the
// strand of t = 1 is the nearer one, unless z runs the other way.
TEST(SpecialPoints, CrossingWithItsFrontStrand) {
  graph3d::TCamera top;
  top.XtoU = 1;
  top.YtoV = 1;
  for (const char* z : {"t", "-t"}) {
    const std::vector<TSpecialPoint> points = PointsOf("t^2-1", "t^3-t", z, -2, 2, &top);
    int crossings = 0;
    for (const TSpecialPoint& p : points) {
      if (p.kind != TKind::Crossing) continue;
      ++crossings;
      EXPECT_TRUE(p.lo <= -1 && -1 <= p.hi) << Told(points);
      EXPECT_TRUE(p.uLo <= 1 && 1 <= p.uHi) << Told(points);
      EXPECT_EQ(p.t, -1);
      EXPECT_EQ(p.u, 1);
      EXPECT_EQ(p.over, std::string(z) == "-t");
      // KIND T LO HI "X Y Z" U over|under
      const std::string line = scene::SpecialPointLine(p);
      EXPECT_EQ(line.rfind("crossing\t-1\t", 0), 0u) << line;
      EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 6) << line;
      const std::string end = std::string("\t1\t") + (p.over ? "over" : "under");
      EXPECT_EQ(line.substr(line.size() - end.size()), end) << line;
    }
    EXPECT_EQ(crossings, 1) << Told(points);
  }
}

// A kink has no derivatives to prove anything with: told as a short unresolved stretch, and
// no point claimed there.
TEST(SpecialPoints, KinkIsUnresolved) {
  const std::vector<TSpecialPoint> points = PointsOf("abs(t)", "t^2", "t", -1, 1);
  int unresolved = 0;
  for (const TSpecialPoint& p : points) {
    if (p.kind == TKind::Unresolved) {
      ++unresolved;
      EXPECT_TRUE(p.lo <= 0 && 0 <= p.hi) << Told(points);
      EXPECT_LT(p.hi - p.lo, 1e-5) << Told(points);
      EXPECT_EQ(scene::SpecialPointLine(p).substr(0, 13), "unresolved\t-\t");
    } else if (p.kind != TKind::ConstantTorsion) {
      EXPECT_FALSE(p.lo <= 0 && 0 <= p.hi) << Told(points);
    }
  }
  EXPECT_EQ(unresolved, 1) << Told(points);
}

// Over a long range the enclosures are wide: a point whose bracket cannot be narrowed is
// undecided, never claimed. The trefoil moves at every t (its speed is at least 3), so no range
// of it has a stationary point, and every point it is told to have sits in a narrow bracket.
TEST(SpecialPoints, ALongRangeClaimsOnlyWhatItNarrows) {
  for (const double t2 : {200.0, 1000.0}) {
    const std::vector<TSpecialPoint> points =
        PointsOf("sin(t)+2*sin(2*t)", "cos(t)-2*cos(2*t)", "-sin(3*t)", 0, t2);
    for (const TSpecialPoint& p : points) {
      EXPECT_NE(p.kind, TKind::Stationary) << t2 << ": " << scene::SpecialPointLine(p);
      if (p.kind != TKind::Unresolved && p.kind != TKind::ConstantCurvature &&
          p.kind != TKind::ConstantTorsion) {
        EXPECT_LE(p.hi - p.lo, 1e-6 * t2) << scene::SpecialPointLine(p);
      }
    }
  }
}

// Every example: each point narrowed far below a millionth of the range, whatever bracket
// first proved it, and only a few short stretches left undecided (the ends of a closed curve,
// where it goes over itself again; beside a stop).
TEST(SpecialPoints, TheExamplesAreNarrowed) {
  for (const char* name : {"conical-spiral", "lissajous", "loxodrome", "torus-knot", "trefoil",
                           "twisted-cubic", "viviani"}) {
    scene::TCurve curve;
    std::string why;
    ASSERT_TRUE(scene::ReadCurveFile(
        std::string(SPACECURVE_SOURCE_DIR) + "/examples/" + name + ".curve", curve, why))
        << why;
    graph3d::TView3D view;
    sampling::TExpressions e;
    scene::ReadSketch(curve.sketch, view, e);
    view.SetViewAnyAngle(view.Alpha, view.Beta);
    calcul::TCalcul calc;
    const std::vector<TSpecialPoint> points =
        scene::SpecialPoints(calc, e, view.T1, view.T2, &view);
    const double range = view.T2 - view.T1;
    int unresolved = 0;
    double undecided = 0;
    for (const TSpecialPoint& p : points) {
      if (p.kind == TKind::Unresolved) {
        ++unresolved;
        undecided += p.hi - p.lo;
        continue;
      }
      if (p.kind == TKind::ConstantCurvature || p.kind == TKind::ConstantTorsion) continue;
      EXPECT_LE(p.hi - p.lo, 1e-6 * range) << name << ": " << scene::SpecialPointLine(p);
      if (p.kind == TKind::Crossing) {
        EXPECT_LE(p.uHi - p.uLo, 1e-6 * range) << name;
      }
    }
    EXPECT_LE(unresolved, 4) << name << ":\n" << Told(points);
    EXPECT_LE(undecided, 0.05 * range) << name << ":\n" << Told(points);
  }
}

TEST(SpecialPoints, ShortestNumberInTheBracket) {
  struct Case {
    double lo, hi, shortest;
  };
  const Case kCases[] = {
      {0.9999, 1.0001, 1},
      {-1e-300, 1e-300, 0},
      {1.23449, 1.23455, 1.2345},
      {3.14159, 3.1416, 3.1416},
      {-2.50001, -2.49999, -2.5},
      {1e-9, 3e-9, 2e-9},
      {1.5707963267948952, 1.570796326794898, 1.570796326794897},
  };
  for (const Case& c : kCases) EXPECT_EQ(scene::ShortestIn(c.lo, c.hi), c.shortest) << c.lo;
}

}  // namespace
