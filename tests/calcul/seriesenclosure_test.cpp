// Enclosures of the derivatives: over a stretch of t, each derivative up to the seventh holds the
// exact one at every t of it (the jets' to rounding, a formula's beyond the third), narrows with
// the stretch, and a stretch where the evaluator fails at every t is told from one where it may.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "calcul/calcul.h"
#include "calcul/interval.h"

namespace {

using TState = calcul::TEnclosure::TState;

bool Holds(const calcul::TInterval& i, double x, double slack) {
  return i.lo - slack <= x && x <= i.hi + slack;
}

bool Enclose(calcul::TCalcul& calc, const std::string& text, double lo, double hi, int order,
             calcul::TIntervalSeries& s) {
  TState state;
  bool surely = false;
  return calc.EncloseSeries(text, lo, hi, order, s, state, surely);
}

// Every operator and function over stretches where it is smooth: the jets' first three
// derivatives at points of the stretch lie in its enclosures.
struct Smooth {
  const char* text;
  double from, to;
};
constexpr Smooth kSmooth[] = {
    {"t+2", -3, 3},
    {"t-3*t", -3, 3},
    {"t*t*t", -3, 3},
    {"1/(t-5)", -3, 3},
    {"(t+1)/(t*t+1)", -3, 3},
    {"-t", -3, 3},
    {"t^3", -3, 3},
    {"t^4", -3, 3},
    {"t^(-2)", 0.5, 3},
    {"t^0.5", 0.1, 9},
    {"2^t", -3, 3},
    {"t^t", 0.2, 3},
    {"sin(t)", -9, 9},
    {"cos(3*t)", -9, 9},
    {"exp(t)", -5, 5},
    {"ln(t)", 0.01, 9},
    {"arctan(t)", -9, 9},
    {"tan(t)", -1.5, 1.5},
    {"sqr(t-1)", -3, 3},
    {"sqrt(t)", 0.01, 9},
    {"abs(t-5)", -3, 3},
    {"arcsin(t)", -0.99, 0.99},
    {"arccos(t/2)", -1.98, 1.98},
    {"fa(5)+t", -3, 3},
    {"2.8*cos(t)*exp(-t/9)", 0, 20},
    {"sin(t)^2+cos(t)^2", -9, 9},
};

TEST(SeriesEnclosure, HoldsTheJetsDerivatives) {
  calcul::TCalcul calc;
  std::mt19937 random(46);
  for (const Smooth& c : kSmooth) {
    std::uniform_real_distribution<double> where(c.from, c.to);
    for (int trial = 0; trial < 40; ++trial) {
      double a = where(random), b = a + (c.to - c.from) * std::pow(10.0, -1 - trial % 4);
      if (b > c.to) b = c.to;
      if (a > b) std::swap(a, b);
      calcul::TIntervalSeries s;
      ASSERT_TRUE(Enclose(calc, c.text, a, b, 5, s)) << c.text << " over " << a << ", " << b;
      for (double t : {a, b, (a + b) / 2, a + (b - a) / 3}) {
        calc.VarT = t;
        calcul::TJet jet;
        calcul::TKink kink;
        std::string message;
        ASSERT_TRUE(calc.EvaluateJet(c.text, jet, message, kink)) << c.text << " at " << t;
        for (int k = 0; k < 4; ++k)
          EXPECT_TRUE(Holds(s.Derivative(k), jet.d[k], jet.noise[k] + 1e-12 * std::fabs(jet.d[k])))
              << c.text << " d" << k << " at " << t << ": " << jet.d[k] << " not in ["
              << s.Derivative(k).lo << ", " << s.Derivative(k).hi << "]";
      }
    }
  }
}

// Beyond the jets' third derivative, by formulas.
struct Formula {
  const char* text;
  double from, to;
  std::function<double(int k, double t)> derivative;
};

TEST(SeriesEnclosure, HoldsTheHigherDerivatives) {
  const auto falling = [](double n, int k) {
    double f = 1;
    for (int i = 0; i < k; ++i) f *= n - i;
    return f;
  };
  const auto factorial = [](int k) { return std::tgamma(k + 1.0); };
  const Formula kFormulas[] = {
      {"sin(2*t)", -4, 4,
       [](int k, double t) { return std::pow(2, k) * std::sin(2 * t + k * M_PI / 2); }},
      {"exp(t/2)", -4, 4, [](int k, double t) { return std::pow(0.5, k) * std::exp(t / 2); }},
      {"t^5", -2, 2, [&](int k, double t) { return falling(5, k) * std::pow(t, 5 - k); }},
      {"t^(-1.5)", 0.5, 3,
       [&](int k, double t) { return falling(-1.5, k) * std::pow(t, -1.5 - k); }},
      {"ln(t)", 0.5, 3,
       [&](int k, double t) {
         return k == 0 ? std::log(t) : std::pow(-1, k - 1) * factorial(k - 1) / std::pow(t, k);
       }},
      {"1/(t-5)", -3, 3,
       [&](int k, double t) { return std::pow(-1, k) * factorial(k) / std::pow(t - 5, k + 1); }},
  };
  calcul::TCalcul calc;
  for (const Formula& f : kFormulas)
    for (double width : {1.0, 0.1, 1e-4})
      for (double a = f.from; a + width <= f.to; a += (f.to - f.from) / 7) {
        calcul::TIntervalSeries s;
        ASSERT_TRUE(Enclose(calc, f.text, a, a + width, 7, s)) << f.text;
        for (double t : {a, a + width / 2, a + width})
          for (int k = 0; k <= 7; ++k) {
            const double exact = f.derivative(k, t);
            EXPECT_TRUE(Holds(s.Derivative(k), exact, 1e-13 * std::fabs(exact)))
                << f.text << " d" << k << " at " << t << ": " << exact << " not in ["
                << s.Derivative(k).lo << ", " << s.Derivative(k).hi << "]";
          }
      }
}

// A shorter stretch, a narrower enclosure of each derivative: about in proportion.
TEST(SeriesEnclosure, NarrowsWithTheStretch) {
  calcul::TCalcul calc;
  for (const char* text : {"2.8*cos(t)*exp(-t/9)", "t^t", "arctan(t)/(1+t*t)"}) {
    calcul::TIntervalSeries wide, narrow, point;
    ASSERT_TRUE(Enclose(calc, text, 1, 1.01, 5, wide));
    ASSERT_TRUE(Enclose(calc, text, 1, 1.0001, 5, narrow));
    ASSERT_TRUE(Enclose(calc, text, 1, 1, 5, point));
    for (int k = 0; k <= 4; ++k) {
      const double w = calcul::interval::Width(wide.Derivative(k)),
                   n = calcul::interval::Width(narrow.Derivative(k));
      EXPECT_LT(n, w / 20) << text << " d" << k;
      EXPECT_LT(calcul::interval::Width(point.Derivative(k)),
                1e-12 * (1 + std::fabs(calcul::interval::Mid(point.Derivative(k)))))
          << text << " d" << k;
    }
  }
}

// Where the evaluator fails at every t of the stretch, and where it may.
struct Failing {
  const char* text;
  double lo, hi;
  TState state;
  bool surely;
};
constexpr Failing kFailing[] = {
    {"ln(t)", -2, -1, TState::MayFail, true},
    {"ln(t)", -1, 1, TState::MayFail, false},
    {"sqrt(t)", -3, -1, TState::MayFail, true},
    {"sqrt(t)", 0, 1, TState::MayFail, false},  // steep at 0
    {"1/t", -1, 1, TState::MayFail, false},
    {"1/(0*t)", 0, 1, TState::MayFail, true},
    {"arcsin(t)", 2, 3, TState::MayFail, true},
    {"arccos(t)", 0.5, 1, TState::MayFail, false},
    {"abs(t)", -1, 1, TState::MayFail, false},  // a kink: no derivative at 0
    {"fa(t)", 1, 3, TState::MayFail, false},
    {"t^0.5", -2, -1, TState::MayFail, true},
    {"ln(-1)+t", 0, 1, TState::MayFail, true},
    {"tan(t)", 1.5, 1.6, TState::Unbounded, false},
};

TEST(SeriesEnclosure, TellsWhereTheEvaluatorFails) {
  calcul::TCalcul calc;
  for (const Failing& f : kFailing) {
    calcul::TIntervalSeries s;
    TState state = TState::Bounded;
    bool surely = !f.surely;
    EXPECT_FALSE(calc.EncloseSeries(f.text, f.lo, f.hi, 3, s, state, surely)) << f.text;
    EXPECT_EQ(state, f.state) << f.text;
    EXPECT_EQ(surely, f.surely) << f.text << " over " << f.lo << ", " << f.hi;
  }
}

// A part that is 0 keeps what is made of it exactly 0, as a planar curve's torsion is.
TEST(SeriesEnclosure, ZeroStaysExactlyZero) {
  calcul::TCalcul calc;
  calcul::TIntervalSeries x, z;
  ASSERT_TRUE(Enclose(calc, "t*t", -1, 2, 4, x));
  ASSERT_TRUE(Enclose(calc, "0*t", -1, 2, 4, z));
  namespace se = calcul::series;
  const calcul::TIntervalSeries made = se::Add(se::Mul(x, z), se::Sub(z, se::Mul(z, z)));
  for (int k = 0; k <= 4; ++k) {
    EXPECT_TRUE(calcul::interval::IsZero(made.c[k])) << k;
    EXPECT_FALSE(calcul::interval::IsZero(x.c[k]) && k <= 2) << k;
  }
}

}  // namespace
