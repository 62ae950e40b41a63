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
