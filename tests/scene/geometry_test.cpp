// The moving point's numbers against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calcul/stages.h"
#include "scene/geometry.h"

namespace {

using scene::TGeometry;
using TKind = scene::TWhy::TKind;

void ExpectRelative(double actual, double expected, double tolerance, const std::string& what) {
  EXPECT_LE(std::fabs(actual - expected), tolerance * std::max(1e-300, std::fabs(expected)))
      << what << ": " << actual << " against " << expected;
}

TGeometry At(const char* x, const char* y, const char* z, double t, double t1 = 0) {
  calcul::TCalcul calc;
  return scene::Geometry(calc, {x, y, z}, t, t1, true);
}

// (a cos t, a sin t, b t): kappa = a / (a^2 + b^2), tau = b / (a^2 + b^2), s = t sqrt(a^2 + b^2).
TEST(Geometry, HelixAtSeveralPoints) {
  struct Case {
    const char *x, *y, *z;
    double a, b;
  };
  const Case helices[] = {
      {"2.8*cos(t)", "2.8*sin(t)", "t", 2.8, 1},
      {"cos(t)", "sin(t)", "3*t", 1, 3},
      {"5*cos(t)", "5*sin(t)", "-0.5*t", 5, -0.5},
  };
  for (const Case& h : helices) {
    const double q = h.a * h.a + h.b * h.b;
    for (double t : {0.3, 1.0, 2.5, 7.75, 12.5}) {
      const TGeometry g = At(h.x, h.y, h.z, t);
      const std::string what = std::string(h.x) + " at t=" + std::to_string(t);
      ASSERT_TRUE(g.pointWhy.Defined() && g.normalWhy.Defined() && g.arcLengthWhy.Defined())
          << what;
      ExpectRelative(g.curvature, h.a / q, 1e-12, what + " curvature");
      ExpectRelative(g.torsion, h.b / q, 1e-12, what + " torsion");
      ExpectRelative(g.speed, std::sqrt(q), 1e-12, what + " speed");
      ExpectRelative(g.arcLength, t * std::sqrt(q), 1e-12, what + " arc length");
      // The frame: T along r', N toward the axis, B = T x N.
      ExpectRelative(g.tangent.z, h.b / std::sqrt(q), 1e-12, what + " T.z");
      EXPECT_NEAR(g.normal.x, -std::cos(t), 1e-12) << what;
      EXPECT_NEAR(g.normal.y, -std::sin(t), 1e-12) << what;
      EXPECT_NEAR(g.normal.z, 0, 1e-12) << what;
      ExpectRelative(g.binormal.z, h.a / std::sqrt(q), 1e-12, what + " B.z");
    }
  }
}

TEST(Geometry, TwistedCubicAndParabola) {
  // (t, t^2, t^3) at 1: kappa = sqrt(76) / 14^1.5, tau = 12 / 76.
  const TGeometry cubic = At("t", "t^2", "t^3", 1);
  ExpectRelative(cubic.curvature, std::sqrt(76.0) / std::pow(14.0, 1.5), 1e-12, "kappa");
  ExpectRelative(cubic.torsion, 12.0 / 76, 1e-12, "tau");
  ExpectRelative(cubic.speed, std::sqrt(14.0), 1e-12, "speed");
  // A speed that is not constant: (t, t^2, 0) from 0 has s = t sqrt(1+4t^2)/2 + asinh(2t)/4.
  for (double t : {0.5, 2.0, 6.0}) {
    const TGeometry g = At("t", "t^2", "0", t);
    ExpectRelative(g.arcLength, t * std::sqrt(1 + 4 * t * t) / 2 + std::asinh(2 * t) / 4, 1e-12,
                   "parabola's arc length at " + std::to_string(t));
    ExpectRelative(g.curvature, 2 / std::pow(1 + 4 * t * t, 1.5), 1e-12, "parabola's kappa");
    EXPECT_EQ(g.torsion, 0);
  }
  // Below t1 the length counts back.
  ExpectRelative(At("t", "0", "0", -2, 1).arcLength, -3, 1e-15, "backward");
}

TEST(Geometry, WhereThingsAreUndefined) {
  // A straight line: a curvature of 0, and no normal, binormal or torsion.
  const TGeometry line = At("1+2*t", "3*t", "-t", 0.5);
  EXPECT_TRUE(line.curvatureWhy.Defined());
  EXPECT_EQ(line.curvature, 0);
  EXPECT_EQ(line.normalWhy.kind, TKind::Straight);
  ExpectRelative(line.arcLength, 0.5 * std::sqrt(14.0), 1e-14, "line's length");
  // A stop: (t^3, 0, 0) at 0 has no direction.
  const TGeometry stop = At("t^3", "0", "0", 0, -1);
  EXPECT_EQ(stop.tangentWhy.kind, TKind::Stopped);
  EXPECT_EQ(stop.curvatureWhy.kind, TKind::Stopped);
  ExpectRelative(stop.arcLength, 1, 1e-12, "stop's length");
  // ABS at 0: the point is there, its derivatives are not, and which function says so.
  const TGeometry kink = At("abs(t)", "t", "0", 0, -1);
  EXPECT_TRUE(kink.pointWhy.Defined());
  EXPECT_EQ(kink.tangentWhy.kind, TKind::NoDerivative);
  EXPECT_EQ(kink.tangentWhy.kink.code, calcul::fcAbs);
  EXPECT_EQ(kink.tangentWhy.expression, 'x');
  ExpectRelative(kink.arcLength, std::sqrt(2.0), 1e-12, "length across the kink");
  // Undefined at the point: nothing is defined, not even the point.
  const TGeometry pole = At("ln(t)", "t", "0", -1, -2);
  EXPECT_EQ(pole.pointWhy.kind, TKind::Undefined);
  EXPECT_EQ(pole.pointWhy.expression, 'x');
  EXPECT_FALSE(pole.tangentWhy.Defined() || pole.normalWhy.Defined());
  // Undefined on the way from t1: the integral ends with the message, the rest is there.
  const TGeometry gap = At("t", "sqrt(t)", "0", 2, -1);
  EXPECT_TRUE(gap.normalWhy.Defined());
  EXPECT_EQ(gap.arcLengthWhy.kind, TKind::Undefined);
  EXPECT_EQ(gap.arcLengthWhy.message, "Záporný argument odmocniny");
  EXPECT_LT(gap.arcLengthWhy.t, 0);
}

}  // namespace

namespace {

// The length across points where a function has no derivative, and up to an end where the
// speed runs off to infinity: each reached to its precision (no error estimate).
TEST(ArcLength, AcrossKinksAndToSteepEnds) {
  struct Case {
    const char *x, *y, *z;
    double t1, t0, length;
  };
  const double root2 = std::sqrt(2.0);
  const Case cases[] = {
      {"abs(t)", "t", "0", -1, 1, 2 * root2},             // a kink at the middle node
      {"abs(t-1)", "t", "0", 0, 2, 2 * root2},            // the same, moved
      {"abs(t-0.5)", "t", "0", -1, 1, 2 * root2},         // at a node of a halved piece
      {"abs(t-0.3)", "t", "0", 0, 2, 2 * root2},          // between the nodes
      {"abs(t)", "t", "0", 0, 1, root2},                  // at an end
      {"abs(t)", "t", "0", 1, -1, -2 * root2},            // backwards
      {"abs(sin(3*t))", "t", "0", 0, 2, 0},               // two kinks, closed form below
      {"arcsin(t)", "t", "0", 0, 1, 1.9100988945138560},  // speed infinite at 1
      {"t", "sqrt(t)", "0", 0, 1, 1.4789428575445974},    // and at 0
      {"t", "sqrt(abs(t-0.3))", "0", 0, 1, 0},            // inside: compared below
  };
  for (const Case& c : cases) {
    calcul::TCalcul calc;
    double length = 0, error = 0;
    scene::TWhy why;
    ASSERT_TRUE(scene::ArcLength(calc, {c.x, c.y, c.z}, c.t1, c.t0, length, error, why))
        << c.x << " " << c.y;
    EXPECT_EQ(error, 0) << c.x << " " << c.y << " from " << c.t1 << " to " << c.t0;
    if (c.length != 0) ExpectRelative(length, c.length, 1e-14, std::string(c.x) + ", " + c.y);
  }
  // The same curves the long way round: pieces that meet at the kink.
  calcul::TCalcul calc;
  double whole = 0, left = 0, right = 0, error = 0;
  scene::TWhy why;
  ASSERT_TRUE(scene::ArcLength(calc, {"t", "sqrt(abs(t-0.3))", "0"}, 0, 1, whole, error, why));
  ASSERT_TRUE(scene::ArcLength(calc, {"t", "sqrt(0.3-t)", "0"}, 0, 0.3, left, error, why));
  ASSERT_TRUE(scene::ArcLength(calc, {"t", "sqrt(t-0.3)", "0"}, 0.3, 1, right, error, why));
  ExpectRelative(whole, left + right, 1e-13, "sqrt|t-0.3|");
  // |3 cos 3t| on [0, 2] with (1, 0) beside it: the speed sqrt(1 + 9 cos^2 3t), split where
  // sin 3t changes sign, against a fine plain rule of the smooth pieces.
  ASSERT_TRUE(scene::ArcLength(calc, {"abs(sin(3*t))", "t", "0"}, 0, 2, whole, error, why));
  ASSERT_TRUE(scene::ArcLength(calc, {"sin(3*t)", "t", "0"}, 0, 2, left, error, why));
  ExpectRelative(whole, left, 1e-13, "abs(sin(3t)) has sin(3t)'s length");
}

TEST(ArcLength, ReachesItsPrecisionOrSaysHowFarOff) {
  // Kinks of both kinds, fourteen in all, over twelve units.
  calcul::TCalcul calc;
  double length = 0, error = 0;
  scene::TWhy why;
  ASSERT_TRUE(scene::ArcLength(calc, {"abs(sin(3*t))", "sqrt(abs(cos(t)))", "t"}, 0, 12, length,
                               error, why));
  EXPECT_EQ(error, 0);
  EXPECT_NEAR(length, 29.47999998814, 2e-11);
  // Speeds that dip faster than the pieces can take apart: the pieces run out, and the length
  // says how far off it may be, which holds the true length (to 30 digits, of the
  // expressions as written) within it; or that nothing bounds it, where the speed runs off to
  // infinity at each of 640 kinks.
  const struct {
    const char *x, *y, *z;
    double t1, t0, length;
    bool bounded;
  } ranOut[] = {
      {"(-sqrt(((2*t)+t)))", "cos(sin(((1.2*t)*(t+0.7))))", "(ln(t)*(t-(t+0.3)))", 27.038, 24.6037,
       -44.7575370912297300731503440217, true},
      {"t", "sqr(cos((2.3*t*(t+(-1.1)))))", "arctan(cos(1))", 21.9039, 20.0455,
       -111.150491733307505267883645251, true},
      {"cos(((-1.9)*t*(t+(-0.44))))", "(t+(2-((-0.88)+t)))", "(-0.057)", 15.9831, 11.8424,
       -136.786272632349369283289483016, true},
      {"t", "t", "((0.53*t*(t+0.24))*sin((1.4*t*(t+(-2.9)))))", 29.8502, 31.7695,
       50864.1214011579562291037265209, true},
      {"sqrt(abs(sin(40*t)))*t", "t", "0", 0, 50, 31821.48, false},
  };
  for (const auto& c : ranOut) {
    ASSERT_TRUE(scene::ArcLength(calc, {c.x, c.y, c.z}, c.t1, c.t0, length, error, why)) << c.y;
    EXPECT_GT(error, 0) << c.y;
    if (c.bounded) {
      EXPECT_TRUE(std::isfinite(error)) << c.y;
      EXPECT_LE(std::fabs(length - c.length), error) << c.y << ": " << length;
    } else {
      EXPECT_EQ(error, HUGE_VAL) << c.y;
    }
  }
  // Undefined at an end or inside ends it, with the message.
  for (const auto& [y, t1] :
       {std::pair{"ln(t)", 0.0}, std::pair{"1/(t-0.5)", 0.5}, std::pair{"sqrt(t-0.5)", 0.0}}) {
    why = {};
    EXPECT_FALSE(scene::ArcLength(calc, {"t", y, "0"}, t1, 1, length, error, why)) << y;
    EXPECT_EQ(why.kind, TKind::Undefined) << y;
  }
}

TEST(Geometry, TheFailureValueIsNeverACoordinate) {
  // A kink of x does not hide that y is undefined there.
  const TGeometry g = At("abs(t)", "ln(t)", "0", 0, -1);
  EXPECT_EQ(g.pointWhy.kind, TKind::Undefined);
  EXPECT_EQ(g.pointWhy.expression, 'y');
  // A fault is an undefined point with its text, not a fault of the readout.
  const TGeometry fault = At("abs(t)", "exp(1000000+t)", "0", 0);
  EXPECT_EQ(fault.pointWhy.kind, TKind::Undefined);
  EXPECT_EQ(fault.pointWhy.message, "Floating point overflow.");
  // t^0.5 from 0 starts at 0 (once 1).
  const TGeometry root = At("t^0.5", "t", "0", 0);
  EXPECT_TRUE(root.pointWhy.Defined());
  EXPECT_EQ(root.point.x, 0);
  EXPECT_EQ(root.tangentWhy.kink.code, calcul::kFractionalPowerOfZero);
}

TEST(Geometry, ABendThatIsRoundingIsNoBend) {
  // Lines written so that rounding leaves r'' a hair off 0: no frame, whatever the writing.
  const struct {
    const char *x, *y;
    double t;
  } lines[] = {{"(t*t)/t", "2*t", 0.3},  {"sqrt(sqr(t))", "t", 0.7},    {"ln(exp(t))", "3*t", 0.3},
               {"ln(exp(t))", "t", 5.5}, {"(t*t*t)/(t*t)", "t+1", 2.9}, {"t^1", "t", 1e-160}};
  for (const auto& l : lines) {
    const TGeometry g = At(l.x, l.y, "1", l.t, l.t);
    EXPECT_TRUE(g.tangentWhy.Defined()) << l.x;
    EXPECT_EQ(g.curvature, 0) << l.x << " at " << l.t;
    EXPECT_EQ(g.normalWhy.kind, TKind::Straight) << l.x << " at " << l.t;
  }
  // A curve that bends little still bends.
  const TGeometry slight = At("t", "0.000001*t^2", "0", 0.5);
  EXPECT_TRUE(slight.normalWhy.Defined());
  ExpectRelative(slight.curvature, 2e-6, 1e-9, "slight bend");
  // At a stop the speed is a value, 0; the direction is what is missing.
  for (const char* x : {"t^2", "t^3"}) {
    const TGeometry stop = At(x, "t^3", "0", 0, -1);
    EXPECT_TRUE(stop.speedWhy.Defined()) << x;
    EXPECT_EQ(stop.speed, 0) << x;
    EXPECT_EQ(stop.tangentWhy.kind, TKind::Stopped) << x;
  }
}

}  // namespace
