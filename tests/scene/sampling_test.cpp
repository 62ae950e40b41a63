#include "scene/sampling.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/rtl/fpfault.h"

namespace {

using sampling::Sample;
using sampling::TExpressions;

constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

// x = t records every sample's parameter.
const TExpressions kRecordT{"t", "0", "t"};

struct Loop {
  int n;
  double last;
};

struct Scene {
  double dt;
  Loop floor, arc, curve;
  double tPrime;  // where the vertical line takes z
};

Scene PlotScene(double t1, double t2) {
  calcul::TCalcul calc;
  graph3d::TPointArray points{};
  Scene s{};
  s.dt = sampling::Step(t1, t2);
  auto loop = [&](long double bound, bool withZ) {
    const sampling::TSampleRun run = Sample(calc, points, kRecordT, t1, s.dt, bound, withZ);
    EXPECT_EQ(run.error, "");
    return Loop{run.n, points[run.n - 1].x};
  };
  s.floor = loop(sampling::TwoPi, false);
  s.arc = loop(1.0L, false);
  s.tPrime = rtl::StoreDouble(static_cast<long double>(calc.VarT) - s.dt);
  s.curve = loop(t2, true);
  return s;
}

TEST(Sampling, CountsAndParameters) {
  const struct {
    double t1, t2;
    Scene want;
  } cases[] = {
      {0,
       12.56,
       {0.12560000000000002,
        {51, 6.280000000000006},
        {8, 0.8792000000000002},
        {100, 12.434400000000023},
        0.8792000000000001}},
      {0.5,
       12.56,
       {0.1206,
        {48, kAny},
        {5, 0.9824000000000002},
        {101, 12.559999999999974},
        0.9824000000000002}},
      {0, 100, {1, {7, 6}, {2, 1}, {101, 100}, 1}},
      {0,
       1,
       {0.01,
        {629, kAny},
        {100, 0.9900000000000007},
        {100, 0.9900000000000007},
        0.9900000000000007}},
      {7, 8, {0.01, {1, 7}, {1, 7}, {101, kAny}, 7}},
  };
  for (const auto& c : cases) {
    const Scene s = PlotScene(c.t1, c.t2);
    SCOPED_TRACE(testing::Message() << "t1 = " << c.t1 << ", t2 = " << c.t2);
    EXPECT_EQ(s.dt, c.want.dt);
    EXPECT_EQ(s.floor.n, c.want.floor.n);
    EXPECT_EQ(s.arc.n, c.want.arc.n);
    EXPECT_EQ(s.arc.last, c.want.arc.last);
    EXPECT_EQ(s.curve.n, c.want.curve.n);
    // NaN marks a value the table does not pin down.
    if (!std::isnan(c.want.floor.last)) {
      EXPECT_EQ(s.floor.last, c.want.floor.last);
    }
    if (!std::isnan(c.want.curve.last)) {
      EXPECT_EQ(s.curve.last, c.want.curve.last);
    }
    EXPECT_EQ(s.tPrime, c.want.tPrime);
  }
}

TEST(Sampling, CapacityBoundsEveryLoop) {
  // 0.785 fills the points exactly; 0.784 would need 802 and stops at 801.
  EXPECT_EQ(PlotScene(0, 0.785).floor.n, 801);
  const Scene tight = PlotScene(0, 0.784);
  EXPECT_EQ(tight.floor.n, 801);
  // A step of 0 (t2 = t1), a negative one and one that cannot move t all stop at the capacity.
  for (const auto& [t1, t2] :
       {std::pair{0.0, 0.0}, std::pair{3.0, 1.0}, std::pair{1e17, 1e17 + 100}}) {
    calcul::TCalcul calc;
    graph3d::TPointArray points{};
    const double dt = sampling::Step(t1, t2);
    const auto run = Sample(calc, points, kRecordT, t1, dt, sampling::TwoPi, false);
    EXPECT_EQ(run.n, t1 > 6.3 ? 1 : 801) << t1 << " " << t2;
    const auto curve = Sample(calc, points, kRecordT, t1, dt, t2, true);
    EXPECT_LE(curve.n, 801);
  }
}

TEST(Sampling, ErrorsStopAtTheFailingSampleWithTheLastMessage) {
  calcul::TCalcul calc;
  graph3d::TPointArray points{};
  // x fails, y succeeds: x's message.
  auto run = Sample(calc, points, {"LN(t)", "t", "t"}, 0, 0.1, 1.0L, false);
  EXPECT_EQ(run.n, 0);
  EXPECT_EQ(run.error, "Záporný argument logaritmu");
  // Both fail: the later one's.
  run = Sample(calc, points, {"LN(t)", "SQRT(-1)", "t"}, 0, 0.1, 1.0L, false);
  EXPECT_EQ(run.error, "Záporný argument odmocniny");
  // A failure on the fourth sample keeps three.
  run = Sample(calc, points, {"t", "t", "1/(t-0.3)"}, 0, 0.1, 1.0L, true);
  EXPECT_EQ(run.n, 3);
  EXPECT_EQ(run.error, "Děleni nulou");
  EXPECT_DOUBLE_EQ(calc.VarT, 0.30000000000000004);
}

}  // namespace

namespace {

struct TRunSeen {
  sampling::TSampleRun run;
  std::string fault;
  double varT = 0;
  char evaluating = 0;
  graph3d::TPointArray points;
};

TRunSeen RunOf(bool columns, const TExpressions& e, double t1, double dt, long double bound,
               bool withZ) {
  calcul::TCalcul calc;
  calc.VarR = 0.75;
  TRunSeen seen;
  seen.points.fill({-5, -5, -5});
  try {
    seen.run = columns ? Sample(calc, seen.points, e, t1, dt, bound, withZ, &seen.evaluating)
                       : sampling::SampleEach(calc, seen.points, e, t1, dt, bound, withZ,
                                              &seen.evaluating);
  } catch (const rtl::EMathError& fault) {
    seen.fault = fault.what();
  }
  seen.varT = calc.VarT;
  return seen;
}

}  // namespace

// Column by column, a run takes the same samples as one t at a time, and stops, fails or
// faults at the same sample, with the same message, VarT and expression being evaluated.
TEST(Sampling, ColumnsTakeTheSameRunAsOneTAtATime) {
  const struct {
    TExpressions e;
    double t1, dt;
    long double bound;
  } cases[] = {
      {{"2.8*cos(t)", "2.8*sin(t)", "t"}, 0, 0.1256, 12.56L},  // the default curve
      {{"t", "ln(t-3)", "t"}, 0, 0.1, 10},                     // fails at once
      {{"t", "t", "ln(5-t)"}, 0, 0.1, 10},                     // fails part-way in z
      {{"1/(t-4.05)", "sqrt(4-t)", "t"}, 0, 0.05, 10},         // y fails, then x
      {{"exp(t)", "t", "t"}, 690, 0.5, 800},                   // overflow part-way
      {{"t", "t", "fa(t)"}, 160, 1, 200},                      // a fault in z
      {{"t", "r*t", "t"}, 0, 1e-4, 10},                        // the points fill up
      {{"t", "t", "t"}, 1.7e308, 1e308, 1.8e308L},             // the step overflows
      {{"t", "t", "t"}, 0, -1, 10},                            // a step back
      {{"t", "t", "t"}, 5, 1, 0},                              // beyond the bound
      {{"sin(t", "t", "t"}, 0, 0.1, 1},                        // malformed
      {{"t", "t", "t+"}, 0, 0.1, 1},                           // malformed in z only
      {{"cos(t)*t", "sin(t)*t", "ln(t)"}, 3, 0.013, 3.4156L},  // the arc's bound
  };
  for (const auto& c : cases)
    for (bool withZ : {true, false}) {
      const TRunSeen one = RunOf(false, c.e, c.t1, c.dt, c.bound, withZ);
      const TRunSeen col = RunOf(true, c.e, c.t1, c.dt, c.bound, withZ);
      SCOPED_TRACE(c.e.x + ", " + c.e.y + ", " + c.e.z + (withZ ? "" : " (floor)"));
      EXPECT_EQ(col.run.n, one.run.n);
      EXPECT_EQ(col.run.error, one.run.error);
      EXPECT_EQ(col.run.failed, one.run.failed);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(col.run.next),
                std::bit_cast<std::uint64_t>(one.run.next));
      EXPECT_EQ(col.fault, one.fault);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(col.varT), std::bit_cast<std::uint64_t>(one.varT));
      EXPECT_EQ(col.evaluating, one.evaluating);
      EXPECT_EQ(std::memcmp(col.points.data(), one.points.data(), sizeof(col.points)), 0);
    }
}
