// The totals against closed forms and the theorems they illustrate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calcul/stages.h"
#include "scene/totals.h"

namespace {

constexpr double kPi = 3.141592653589793;
// 2 pi as the shortest double text, as a person would type it.
constexpr const char* kTwoPiText = "6.283185307179586";

scene::TTotals Of(const char* x, const char* y, const char* z, double t1, double t2) {
  calcul::TCalcul calc;
  return scene::Totals(calc, {x, y, z}, t1, t2);
}

TEST(Totals, AgainstClosedForms) {
  struct Case {
    const char *x, *y, *z;
    double t1, t2, curvature, torsion;
    bool closed;
  };
  const double twoPi = std::stod(kTwoPiText);
  // A helix (a cos t, a sin t, b t) turns by a t / sqrt(a^2 + b^2) and twists by b t / sqrt(..).
  const double helix = std::sqrt(2.8 * 2.8 + 1);
  const Case cases[] = {
      {"3*cos(t)", "3*sin(t)", "0", 0, twoPi, 2 * kPi, 0, true},
      {"cos(t)", "sin(t)", "0", 0, kPi, kPi, 0, false},
      // Typed short of 2 pi, the ends do not meet to rounding.
      {"cos(t)", "sin(t)", "0", 0, 6.2832, 6.2832, 0, false},
      {"2.8*cos(t)", "2.8*sin(t)", "t", 0, 12.56, 2.8 * 12.56 / helix, 12.56 / helix, false},
      // An ellipse bends unevenly and still turns once.
      {"4*cos(t)", "sin(t)", "0", 0, twoPi, 2 * kPi, 0, true},
      // A parabola from -1 to 1 turns by twice atan 2.
      {"t", "t^2", "0", -1, 1, 2 * std::atan(2.0), 0, false},
  };
  for (const Case& c : cases) {
    const scene::TTotals totals = Of(c.x, c.y, c.z, c.t1, c.t2);
    const std::string what = std::string(c.x) + ", " + c.y + ", " + c.z;
    ASSERT_TRUE(totals.curvature.why.Defined() && totals.torsion.why.Defined()) << what;
    EXPECT_NEAR(totals.curvature.value, c.curvature, 1e-10) << what;
    EXPECT_NEAR(totals.torsion.value, c.torsion, 1e-10) << what;
    // The bound holds the error and is not wildly above it.
    EXPECT_GE(totals.curvature.error + 1e-13, std::fabs(totals.curvature.value - c.curvature))
        << what;
    EXPECT_LT(totals.curvature.error, 1e-9) << what;
    EXPECT_EQ(totals.closed, c.closed) << what;
  }
}

TEST(Totals, TheTrefoilIsAboveFourPi) {
  const scene::TTotals trefoil =
      Of("sin(t)+2*sin(2*t)", "cos(t)-2*cos(2*t)", "-sin(3*t)", 0, std::stod(kTwoPiText));
  EXPECT_TRUE(trefoil.closed);
  ASSERT_TRUE(trefoil.curvature.why.Defined());
  EXPECT_GT(trefoil.curvature.value - trefoil.curvature.error, 4 * kPi);
  EXPECT_TRUE(std::isfinite(trefoil.curvature.error));
  EXPECT_LT(trefoil.curvature.error, 1e-8);
  // A closed curve turns by 2 pi at least (Fenchel).
  const scene::TTotals viviani = Of("1+cos(t)", "sin(t)", "2*sin(t/2)", 0, 2 * 6.283185307179586);
  EXPECT_TRUE(viviani.closed);
  EXPECT_GE(viviani.curvature.value, 2 * kPi);
}

TEST(Totals, WhereTheyHaveNone) {
  // A line bends nowhere: it turns by 0 and has no plane to twist.
  const scene::TTotals line = Of("t", "2*t", "3*t", 0, 1);
  EXPECT_TRUE(line.curvature.why.Defined());
  EXPECT_EQ(line.curvature.value, 0);
  EXPECT_EQ(line.torsion.why.kind, scene::TWhy::TKind::Straight);
  // The curve fails inside the range: no totals, and why.
  const scene::TTotals root = Of("t", "sqrt(t)", "0", -1, 1);
  EXPECT_EQ(root.curvature.why.kind, scene::TWhy::TKind::Undefined);
  EXPECT_FALSE(root.closed);
  // An empty range has totals of 0.
  const scene::TTotals empty = Of("t", "t^2", "t^3", 1, 1);
  EXPECT_EQ(empty.curvature.value, 0);
  EXPECT_TRUE(empty.curvature.why.Defined());
}

}  // namespace
