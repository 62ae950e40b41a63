#include <gtest/gtest.h>

#include <cmath>

#include "graph3d/view3d.h"
#include "platform/rtl/fpfault.h"

namespace {

using graph3d::TPoint3D;
using graph3d::TView3D;

TEST(SetView, CoefficientTable) {
  const struct {
    double alpha, beta;
    double c[6];
  } rows[] = {
      {30, 30, {-0.500000, -0.433013, 0.866025, -0.250000, 0, 0.866025}},
      {0.1, 30, {-0.001745, -0.499999, 0.999998, -0.000873, 0, 0.866025}},
      {90.1, 30, {-0.999998, 0.000873, -0.001745, -0.499999, 0, 0.866025}},
      {120, 30, {-0.866025, 0.250000, -0.500000, -0.433013, 0, 0.866025}},
      {180.1, 30, {0.001745, 0.499999, -0.999998, 0.000873, 0, 0.866025}},
      {270.1, 30, {0.999998, -0.000873, 0.001745, 0.499999, 0, 0.866025}},
      {300, 60, {0.866025, -0.433013, 0.500000, 0.750000, 0, 0.500000}},
      {45, 0.1, {-0.707107, -0.001234, 0.707107, -0.001234, 0, 0.999998}},
      {45, 89.9, {-0.707107, -0.707106, 0.707107, -0.707106, 0, 0.001745}},
      {400, 30, {0.642788, -0.383022, 0.766044, 0.321394, 0, 0.866025}},
      {-5, 30, {-0.087156, -0.498097, 0.996195, -0.043578, 0, 0.866025}},
  };
  for (const auto& r : rows) {
    TView3D v;
    v.SetView(r.alpha, r.beta);
    const double got[6] = {v.XtoU, v.XtoV, v.YtoU, v.YtoV, v.ZtoU, v.ZtoV};
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(got[k], r.c[k], 5e-7) << r.alpha << "/" << r.beta << " coefficient " << k;
  }
}

TEST(SetView, AgreesWithTheClosedFormOverTheSpinRanges) {
  const double kPi = 3.14159265358979323846;
  std::vector<double> alphas, betas;
  for (int a = 1; a < 360; ++a)
    if (a % 90) alphas.push_back(a);
  for (double a : {0.1, 90.1, 180.1, 270.1}) alphas.push_back(a);
  for (int b = 1; b < 90; ++b) betas.push_back(b);
  betas.push_back(0.1);
  betas.push_back(89.9);
  double worst = 0;
  for (double alpha : alphas)
    for (double beta : betas) {
      TView3D v;
      v.SetView(alpha, beta);
      const double A = alpha * kPi / 180, B = beta * kPi / 180;
      const double want[6] = {
          -std::sin(A), -std::cos(A) * std::sin(B), std::cos(A), -std::sin(A) * std::sin(B), 0,
          std::cos(B)};
      const double got[6] = {v.XtoU, v.XtoV, v.YtoU, v.YtoV, v.ZtoU, v.ZtoV};
      for (int k = 0; k < 6; ++k) worst = std::max(worst, std::fabs(got[k] - want[k]));
    }
  EXPECT_LT(worst, 1e-12);
}

TEST(SetView, ProjectPointAtThirtyThirty) {
  TView3D v;
  v.SetView(30, 30);
  const struct {
    TPoint3D p;
    double u, v;
  } cases[] = {
      {{5, 0, 0}, -2.5, -2.165064}, {{0, 5, 0}, 4.330127, -1.25}, {{0, 0, 10}, 0, 8.660254}};
  for (const auto& c : cases) {
    double uv[2];
    v.ProjectPoint(c.p, uv);
    EXPECT_NEAR(uv[0], c.u, 5e-7);
    EXPECT_NEAR(uv[1], c.v, 5e-7);
  }
  // Before any SetView every point lands on the origin.
  TView3D fresh;
  double uv[2] = {1, 1};
  fresh.ProjectPoint({3, 4, 5}, uv);
  EXPECT_EQ(uv[0], 0);
  EXPECT_EQ(uv[1], 0);
}

TEST(SetView, ConstructionIntermediates) {
  // The coefficients of (120, 30) are those of (30, 30) turned once; (300, 60) has step 6's
  // values negated in the first and fourth place.
  TView3D a, b;
  a.SetView(30, 30);
  b.SetView(120, 30);
  EXPECT_EQ(b.XtoU, -a.YtoU);
  EXPECT_EQ(b.XtoV, -a.YtoV);
  EXPECT_EQ(b.YtoU, a.XtoU);
  EXPECT_EQ(b.YtoV, a.XtoV);
  TView3D c;
  c.SetView(300, 60);
  EXPECT_NEAR(c.XtoU, 0.866025, 5e-7);
  EXPECT_NEAR(c.YtoV, 0.75, 5e-7);
}

// Whole multiples of 90 reach the view only when typed beyond a spin box's range. The steps
// give finite coefficients or the invalid-operation fault, each case always the same one;
// never a NaN or an infinity. (The plot goes through SetViewAnyAngle, which draws them all.)
TEST(SetView, MultiplesOfNinetyBeyondTheBoxes) {
  const struct {
    double alpha, beta;
    bool faults;
  } cases[] = {{360, 30, true},  {450, 30, true}, {-90, 30, true}, {30, 180, false},
               {30, -90, false}, {90, 30, true},  {30, 90, false}, {720, 720, false}};
  for (const auto& c : cases) {
    TView3D v;
    if (c.faults) {
      EXPECT_THROW(v.SetView(c.alpha, c.beta), rtl::EInvalidOp) << c.alpha << "/" << c.beta;
      continue;
    }
    v.SetView(c.alpha, c.beta);
    const double got[6] = {v.XtoU, v.XtoV, v.YtoU, v.YtoV, v.ZtoU, v.ZtoV};
    for (double g : got) EXPECT_TRUE(std::isfinite(g)) << c.alpha << "/" << c.beta;
  }
  // Exactly 0 makes a component of the direction 0, and the construction divides by it.
  TView3D v;
  EXPECT_THROW(v.SetView(0, 30), rtl::EZeroDivide);
  EXPECT_THROW(v.SetView(30, 0), rtl::EZeroDivide);
}

// Typed beyond the boxes, a whole multiple of 90 draws what the angles around it draw: the
// coefficients lie between those a hair to either side, and are exactly those of the closed
// form where the construction's form and the closed form meet.
TEST(SetViewAnyAngle, MultiplesOfNinetyTakeTheirNeighboursLimit) {
  const struct {
    double alpha, beta;
    double expected[6];  // XtoU, XtoV, YtoU, YtoV, ZtoU, ZtoV
  } cases[] = {
      {360, 30, {0, -0.5, 1, 0, 0, 0.8660254037844387}},
      {720, 30, {0, -0.5, 1, 0, 0, 0.8660254037844387}},
      {450, 30, {1, 0, 0, 0.5, 0, 0.8660254037844387}},
      {-90, 30, {-1, 0, 0, -0.5, 0, 0.8660254037844387}},
      {540, 60, {0, -0.8660254037844386, 1, 0, 0, 0.5}},
      {30, 180, {-0.5, 0, 0.8660254037844387, 0, 0, -1}},
      {360, 90, {0, -1, 1, 0, 0, 0}},
      {360, 180, {0, 0, 1, 0, 0, -1}},
  };
  for (const auto& c : cases) {
    TView3D v, below, above;
    v.SetViewAnyAngle(c.alpha, c.beta);
    const double got[6] = {v.XtoU, v.XtoV, v.YtoU, v.YtoV, v.ZtoU, v.ZtoV};
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(got[k], c.expected[k], 1e-12) << c.alpha << "/" << c.beta << " #" << k;
    // The neighbours a thousandth of a degree away are within 2e-5 of it.
    below.SetViewAnyAngle(c.alpha - 1e-3, c.beta - 1e-3);
    above.SetViewAnyAngle(c.alpha + 1e-3, c.beta + 1e-3);
    for (const TView3D* n : {&below, &above}) {
      const double near[6] = {n->XtoU, n->XtoV, n->YtoU, n->YtoV, n->ZtoU, n->ZtoV};
      for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(got[k], near[k], 2e-5) << c.alpha << "/" << c.beta << " #" << k;
    }
  }
}

TEST(SetViewAnyAngle, AnglesTheConstructionTakesAreUnchanged) {
  const double pairs[][2] = {{30, 30}, {400, 30}, {-5, 30}, {300, 60}, {45, 89.9}, {30, 180.5}};
  for (const auto& p : pairs) {
    TView3D a, b;
    a.SetView(p[0], p[1]);
    b.SetViewAnyAngle(p[0], p[1]);
    EXPECT_EQ(a.XtoU, b.XtoU);
    EXPECT_EQ(a.XtoV, b.XtoV);
    EXPECT_EQ(a.YtoU, b.YtoU);
    EXPECT_EQ(a.YtoV, b.YtoV);
    EXPECT_EQ(a.ZtoV, b.ZtoV);
  }
}

}  // namespace
